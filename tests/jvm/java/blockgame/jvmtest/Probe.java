package blockgame.jvmtest;

/** Static methods the JNI host tests call, and two native methods they register. */
public final class Probe {
    private Probe() {}

    private static volatile String kept = "";

    public static void keep(String text) {
        kept = text;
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

    /** Keeps `n` local references inside one native method (the check's own control). */
    public static native void leak(int n);
}
