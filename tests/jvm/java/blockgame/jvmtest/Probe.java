package blockgame.jvmtest;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;

/** Static methods the JNI host tests call, and two native methods they register. */
public final class Probe {
    private Probe() {}

    private static volatile String kept = "";

    // Every text received by keep() and made by fresh(), held weakly: a native caller that keeps a
    // local reference to one keeps it alive, whatever the JVM prints about it.
    private static final List<WeakReference<String>> watched = new ArrayList<>();

    public static synchronized void keep(String text) {
        kept = text;
        watched.add(new WeakReference<>(text));
    }

    /** A new string object on every call, watched. */
    public static synchronized String fresh() {
        String made = new String("fresh");
        watched.add(new WeakReference<>(made));
        return made;
    }

    /** The watched strings a full collection cannot free; starts a new watch. */
    public static synchronized int stillAlive() {
        for (int i = 0; i < 3; i++) {
            System.gc();
        }
        int alive = 0;
        for (WeakReference<String> ref : watched) {
            if (ref.get() != null) {
                alive++;
            }
        }
        watched.clear();
        return alive;
    }

    public static String kept() {
        return kept;
    }

    /** UTF-16 units of the kept text, -1 for null. */
    public static int keptLength() {
        return kept == null ? -1 : kept.length();
    }

    public static int keptCodePoint(String index) {
        return kept.codePointAt(Integer.parseInt(index));
    }

    public static String nothing() {
        return null;
    }

    public static void fail() {
        throw new IllegalStateException("fails on purpose");
    }

    public static boolean failBool() {
        throw new IllegalStateException("fails on purpose");
    }

    public static String threadName() {
        return Thread.currentThread().getName();
    }

    /** Live threads of that name. */
    public static int threadsNamed(String name) {
        int count = 0;
        for (Thread thread : Thread.getAllStackTraces().keySet()) {
            if (thread.getName().equals(name)) {
                count++;
            }
        }
        return count;
    }

    /** Loads a library for this class's loader (System.load called from native code would not). */
    public static void load(String path) {
        System.load(path);
    }

    /** `n` ad events into the library, as the ad framework would send them (benchmark). */
    public static void bannerLoaded(int n) {
        for (int i = 0; i < n; i++) {
            sonar.systems.frameworks.AdMob.AdMobAds.onBannerLoaded("unit", "adapter");
        }
    }

    /** Makes `n` rounds of host calls from inside one native method. */
    public static native void loop(int n);

    /** Keeps `n` local references to fresh() strings inside one native method (the check's own control). */
    public static native void leak(int n);
}
