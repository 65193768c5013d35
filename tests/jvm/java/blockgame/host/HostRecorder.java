package blockgame.host;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;

/**
 * The test side of every static method the library calls: the generated stand-ins hand each
 * call here, which records it with its arguments and its thread and gives the answer set for
 * it (or false, 0 and "" by the signature's result), or throws when told to.
 */
public final class HostRecorder {
    private HostRecorder() {}

    /** One call as it arrived. */
    public static final class Call {
        public final String classPath;
        public final String method;
        public final String signature;
        public final List<Object> args;
        public final String thread;

        Call(String classPath, String method, String signature, Object[] args) {
            this.classPath = classPath;
            this.method = method;
            this.signature = signature;
            this.args = Arrays.asList(args);
            this.thread = Thread.currentThread().getName();
        }

        public Object arg(int index) {
            return args.get(index);
        }

        @Override
        public String toString() {
            return classPath + "." + method + signature + " " + args + " on " + thread;
        }
    }

    private static final List<Call> calls = new ArrayList<>();
    private static final Map<String, Object> answers = new ConcurrentHashMap<>();
    private static final Set<String> throwing = ConcurrentHashMap.newKeySet();

    private static String key(String classPath, String method) {
        return classPath + "." + method;
    }

    public static Object call(String classPath, String method, String signature, Object... args) {
        synchronized (calls) {
            calls.add(new Call(classPath, method, signature, args));
        }
        final String key = key(classPath, method);
        if (throwing.contains(key)) {
            throw new IllegalStateException("host method " + key + " fails on purpose");
        }
        final Object answer = answers.get(key);
        if (answer != null) {
            return answer;
        }
        if (signature.endsWith(")Z")) {
            return Boolean.FALSE;
        }
        if (signature.endsWith(")I")) {
            return Integer.valueOf(0);
        }
        if (signature.endsWith(")Ljava/lang/String;")) {
            return "";
        }
        return null;
    }

    /** From now on the method gives `value` (a Boolean, Integer or String). */
    public static void answer(String classPath, String method, Object value) {
        answers.put(key(classPath, method), value);
    }

    /** From now on the method throws. */
    public static void throwFrom(String classPath, String method) {
        throwing.add(key(classPath, method));
    }

    public static void stopThrowing() {
        throwing.clear();
    }

    public static List<Call> calls() {
        synchronized (calls) {
            return new ArrayList<>(calls);
        }
    }

    public static List<Call> calls(String classPath, String method) {
        final List<Call> found = new ArrayList<>();
        for (Call call : calls()) {
            if (call.classPath.equals(classPath) && call.method.equals(method)) {
                found.add(call);
            }
        }
        return found;
    }

    public static void clear() {
        synchronized (calls) {
            calls.clear();
        }
    }
}
