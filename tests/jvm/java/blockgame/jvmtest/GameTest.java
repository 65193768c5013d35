package blockgame.jvmtest;

import blockgame.host.HostRecorder;
import com.pelvon.engine.GameLoop;
import com.pelvon.utility.AppsflyerAnalyticsHelper;
import com.pelvon.utility.FirebaseRemoteConfigHelper;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.concurrent.CountDownLatch;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Stream;
import sonar.systems.frameworks.AdMob.AdMobAds;

/**
 * The game as the application runs it: libblockgame.so loaded with System.load, started on a
 * drawing-free engine, played through the game view's native methods, with the Java side's
 * callbacks arriving from several threads. Arguments: the library, a scratch data folder, the
 * build's resources. Exits 0 when every check holds.
 */
public final class GameTest {
    private GameTest() {}

    private static final String FIREBASE = "com/pelvon/utility/FirebaseAnalyticsHelper";
    private static final String APPSFLYER = "com/pelvon/utility/AppsflyerAnalyticsHelper";
    private static final String FLURRY = "com/pelvon/utility/FlurryAnalyticsHelper";
    private static final String REMOTE = "com/pelvon/utility/FirebaseRemoteConfigHelper";
    private static final String UTILITY = "com/pelvon/utility/Utility";
    private static final String NETWORK = "com/pelvon/utility/Network";
    private static final String ADS = "sonar/systems/framework/SonarFrameworkFunctions";
    private static final String APP_UTILITY = "com/pelvon/blockgame/Utility";
    // Touch phases as the game view passes them (kTouchBegan, kTouchMoved, kTouchEnded).
    private static final int TOUCH_BEGAN = 0;
    private static final int TOUCH_MOVED = 1;
    private static final int TOUCH_ENDED = 2;
    private static final String BANNER_ID = "ca-app-pub-3940256099942544/1111111111";

    private static int failures = 0;

    private static void check(boolean condition, String what) {
        if (condition) {
            System.out.println("ok    " + what);
        } else {
            System.out.println("FAIL  " + what);
            failures++;
        }
    }

    private static void step(int frames) {
        GameLoop.nativeStep(frames);
    }

    private static String field(String line, String name) {
        Matcher m = Pattern.compile("(?:^| )" + name + "=(\\S+)").matcher(line);
        return m.find() ? m.group(1) : null;
    }

    private static float[] point(String text) {
        String[] parts = text.split(",");
        return new float[] {Float.parseFloat(parts[0]), Float.parseFloat(parts[1])};
    }

    /** Steps until the state line has `name`, up to `frames` frames; the last line. */
    private static String stepUntil(String name, int frames) {
        String line = GameLoop.nativeDescribe();
        for (int i = 0; i < frames && field(line, name) == null; i++) {
            step(1);
            line = GameLoop.nativeDescribe();
        }
        return line;
    }

    private static boolean called(String classPath, String method, Object... args) {
        for (HostRecorder.Call call : HostRecorder.calls(classPath, method)) {
            if (call.args.equals(List.of(args))) {
                return true;
            }
        }
        return false;
    }

    private static List<String> argsOf(String classPath, String method, int index) {
        List<String> found = new ArrayList<>();
        for (HostRecorder.Call call : HostRecorder.calls(classPath, method)) {
            found.add(String.valueOf(call.arg(index)));
        }
        return found;
    }

    /** A placed piece scores its cells; a filled line may clear cells, so count points. */
    private static int score(String line) {
        String score = field(line, "score");
        return score == null ? -1 : Integer.parseInt(score);
    }

    private static void startUp(String data, String resources) {
        HostRecorder.answer(UTILITY, "getScreenWidthDp", 360);
        HostRecorder.answer(UTILITY, "getScreenHeightDp", 640);
        HostRecorder.answer(UTILITY, "getAdvertisingID", "test-aid");
        check(GameLoop.nativeStart(data, resources, 640, 1136), "the game starts");
        check(!GameLoop.nativeStart(data, resources, 640, 1136), "a second start is refused");
        String line = stepUntil("play", 600);
        check(line.startsWith("scene=Main_Menu"), "the splash leads to the menu: " + line);

        check(called(FIREBASE, "init"), "Firebase analytics initialised");
        check(argsOf(FLURRY, "init", 0).size() == 1 && !argsOf(FLURRY, "init", 0).get(0).isEmpty(),
              "Flurry initialised once with its key");
        check(called(APPSFLYER, "startTracking"), "AppsFlyer tracking started");
        check(called(ADS, "InitAdmob"), "the ad framework initialised");
        check(called(FIREBASE, "setUserProperty", "Device", "Phone_360_640"),
              "the device property from the host's screen facts");
        List<String> maps = argsOf(REMOTE, "setRemoteDataMap", 0);
        check(maps.size() == 1 && maps.get(0).contains("\"admob_banner_id_android\":1"),
              "the remote keys are requested as JSON: " + maps);
        check(called(REMOTE, "requestFirebaseRemote", false), "the remote fetch is started");
        check(called(UTILITY, "setCurrentSceneName", "Main_Menu"), "the menu names its scene");
        for (HostRecorder.Call call : HostRecorder.calls()) {
            if (!call.thread.equals("main")) {
                check(false, "start-up calls come from the main thread: " + call);
            }
        }
    }

    private static void remoteConfiguration() throws InterruptedException {
        // Bad answers first: nothing may break, nothing is applied.
        Thread bad = new Thread(() -> {
            FirebaseRemoteConfigHelper.onReceiveRemoteDataSuccess(true, null);
            FirebaseRemoteConfigHelper.onReceiveRemoteDataSuccess(true, "{\"a\":\"\ud83d\ude00\0\"");
            FirebaseRemoteConfigHelper.onReceiveRemoteDataSuccess(true, "[".repeat(1 << 20));
        }, "remote-config");
        bad.start();
        bad.join();
        step(5);
        check(HostRecorder.calls(ADS, "InitBanner").isEmpty(),
              "null, broken and 1 MB answers apply nothing");

        Thread good = new Thread(() -> FirebaseRemoteConfigHelper.onReceiveRemoteDataSuccess(
            true, "{\"admob_banner_id_android\":\"" + BANNER_ID + "\"}"), "remote-config");
        good.start();
        good.join();
        check(HostRecorder.calls(ADS, "InitBanner").isEmpty(),
              "the answer waits for the main thread");
        step(2);
        check(called(ADS, "InitBanner", BANNER_ID), "the fetched banner id reaches the ad framework");
        for (HostRecorder.Call call : HostRecorder.calls(ADS, "InitBanner")) {
            check(call.thread.equals("main"), "the ad manager is set up on the main thread");
        }
    }

    private static void play() {
        String line = GameLoop.nativeDescribe();
        float[] play = point(field(line, "play"));
        GameLoop.nativeTouch(TOUCH_BEGAN, play[0], play[1]);
        GameLoop.nativeTouch(TOUCH_ENDED, play[0], play[1]);
        line = stepUntil("grab", 600);
        check(line.startsWith("scene=Gameplay"), "the play button opens a game: " + line);
        check(called(UTILITY, "setCurrentSceneName", "Gameplay"), "the game names its scene");

        for (int move = 1; move <= 3; move++) {
            line = stepUntil("grab", 300);
            int before = score(line);
            String grabText = field(line, "grab");
            if (grabText == null) {
                check(false, "move " + move + ": a piece to take: " + line);
                return;
            }
            float[] grab = point(grabText);
            GameLoop.nativeTouch(TOUCH_BEGAN, grab[0], grab[1]);
            step(8);
            String held = GameLoop.nativeDescribe();
            String dropText = field(held, "drop");
            if (dropText == null) {
                check(false, "move " + move + ": the piece is held: " + held);
                GameLoop.nativeTouch(TOUCH_ENDED, grab[0], grab[1]);
                return;
            }
            float[] drop = point(dropText);
            GameLoop.nativeTouch(TOUCH_MOVED, (grab[0] + drop[0]) / 2, (grab[1] + drop[1]) / 2);
            step(1);
            GameLoop.nativeTouch(TOUCH_MOVED, drop[0], drop[1]);
            step(1);
            GameLoop.nativeTouch(TOUCH_ENDED, drop[0], drop[1]);
            step(60);
            line = GameLoop.nativeDescribe();
            check(score(line) > before, "move " + move + " places its piece: " + line);
        }
    }

    /** Ad events from four threads while the main loop steps. */
    private static void adBurst() throws InterruptedException {
        HostRecorder.clear();
        final int threads = 4;
        final int perThread = 25;
        final CountDownLatch go = new CountDownLatch(1);
        List<Thread> senders = new ArrayList<>();
        for (int t = 0; t < threads; t++) {
            Thread sender = new Thread(() -> {
                try {
                    go.await();
                } catch (InterruptedException e) {
                    return;
                }
                for (int i = 0; i < perThread; i++) {
                    AdMobAds.onInterstitialOpening("unit", "adapter");
                    AdMobAds.onInterstitialValue(0.25f, 1, "USD", "unit", "adapter");
                    AdMobAds.onInterstitialClosed("unit", "adapter");
                }
            }, "ads-" + t);
            sender.start();
            senders.add(sender);
        }
        go.countDown();
        boolean running = true;
        while (running) {
            step(1);
            running = false;
            for (Thread sender : senders) {
                running |= sender.isAlive();
            }
        }
        step(5);

        final int total = threads * perThread;
        int fromHostThreads = 0;
        for (HostRecorder.Call call : HostRecorder.calls(APPSFLYER, "trackingEvent")) {
            if (call.thread.startsWith("ads-")) {
                fromHostThreads++;
            }
        }
        check(fromHostThreads >= total, "each opening is logged on its host thread (" + fromHostThreads + ")");
        Set<String> numbers = new HashSet<>();
        int valueEvents = 0;
        for (String json : argsOf(FIREBASE, "trackingEventWithParameters", 0)) {
            Matcher m = Pattern.compile("\"ad_number\":(\\d+)").matcher(json);
            if (json.contains("interstitial") && m.find()) {
                numbers.add(m.group(1));
                valueEvents++;
            }
        }
        check(valueEvents == total && numbers.size() == total,
              "every paid impression gets its own number (" + numbers.size() + " of " + valueEvents + ")");
        for (String milestone : new String[] {"view_30_inters_in_3_days", "view_50_inters_in_7_days",
                                               "view_75_inters_in_14_days"}) {
            List<HostRecorder.Call> logged = new ArrayList<>();
            for (HostRecorder.Call call : HostRecorder.calls(FIREBASE, "trackingEvent")) {
                if (milestone.equals(call.arg(0))) {
                    logged.add(call);
                }
            }
            check(logged.size() == 1 && logged.get(0).thread.equals("main"),
                  milestone + " is logged once, on the main thread: " + logged);
        }
    }

    /** Strings the modified UTF-8 of the JVM would break, a null one, and a megabyte. */
    private static void hostStrings() {
        HostRecorder.answer(NETWORK, "isInternetConnectionEnableJNI", true);
        HostRecorder.clear();
        AdMobAds.onBannerLeavingApplication(null, null);
        AdMobAds.onBannerLeavingApplication("unit-\ud83d\ude00\0end", "adapter");
        String big = "x".repeat(1 << 20);
        AdMobAds.onBannerLeavingApplication(big, "adapter");
        List<String> events = new ArrayList<>();
        for (String json : argsOf(FIREBASE, "trackingEventWithParameters", 0)) {
            if (json.contains("ClickBannerAds")) {
                events.add(json);
            }
        }
        check(events.size() == 3, "three banner clicks logged: " + events.size());
        if (events.size() == 3) {
            check(events.get(0).contains("\"admob_ad_unit\":\"\""), "a null string arrives empty");
            check(events.get(1).toLowerCase().contains("unit-\\ud83d\\ude00\\u0000end"),
                  "emoji and NUL arrive whole: " + events.get(1));
            check(events.get(2).contains(big), "a 1 MB string arrives whole");
        }

        // A Java side that throws: the call reads as missing, the game goes on.
        HostRecorder.throwFrom(FIREBASE, "trackingEventWithParameters");
        AdMobAds.onBannerLeavingApplication("unit", "adapter");
        HostRecorder.stopThrowing();
        HostRecorder.clear();
        AdMobAds.onBannerLeavingApplication("after", "adapter");
        check(argsOf(FIREBASE, "trackingEventWithParameters", 0).size() == 1,
              "calls go on after a Java side that threw");

        AppsflyerAnalyticsHelper.onConversionDataSuccess(true, "media \ud83d\ude00", null);
        step(2);
        HostRecorder.answer(NETWORK, "isInternetConnectionEnableJNI", false);
    }

    private static void lifecycle() {
        HostRecorder.clear();
        GameLoop.nativeEnterBackground();
        check(called(APP_UTILITY, "setupLocalNotifications"), "the background sets up the reminders");
        GameLoop.nativeEnterForeground();
        step(2);
        check(called(APP_UTILITY, "cancelLocalNotifications"), "the foreground cancels them");
        // A long session: thousands of frames and callbacks, each in its own native frame.
        for (int i = 0; i < 3000; i++) {
            AdMobAds.onBannerLoaded("unit", "adapter");
            step(1);
        }
        check(GameLoop.nativeDescribe().startsWith("scene="), "the loop still runs");
    }

    /** A fresh data folder: a first start, no saved game. */
    private static void emptyFolder(String folder) throws IOException {
        Path root = Paths.get(folder);
        if (Files.exists(root)) {
            try (Stream<Path> paths = Files.walk(root)) {
                for (Path path : (Iterable<Path>) paths.sorted(Comparator.reverseOrder())::iterator) {
                    Files.delete(path);
                }
            }
        }
        Files.createDirectories(root);
    }

    public static void main(String[] args) {
        int status = 1;
        try {
            emptyFolder(args[1]);
            System.load(args[0]);
            startUp(args[1], args[2]);
            remoteConfiguration();
            play();
            adBurst();
            hostStrings();
            lifecycle();
            System.out.println(failures == 0 ? "all checks passed" : failures + " checks failed");
            status = failures == 0 ? 0 : 1;
        } catch (Throwable e) {
            e.printStackTrace();
        }
        System.out.flush();
        // The engine's worker threads are not the JVM's to wait for.
        Runtime.getRuntime().halt(status);
    }
}
