/*
 * Starts the JVM on the first call to testJvm() or mainEnv() and hands out the same one
 * afterwards. Its messages go through keepOutput into a shared buffer, which takeJvmOutput empties
 * under the same mutex.
 */
#include "test_jvm.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace test_support {

namespace {

std::mutex outputMutex;
std::string output;

jint JNICALL keepOutput(FILE* stream, const char* format, va_list args) {
    char buffer[4096];
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (length <= 0) return length;
    std::lock_guard lock(outputMutex);
    // vsnprintf returns the full length even when it cuts the text: a 5000-character message gives
    // 5000, but only 4095 characters are in the buffer.
    output.append(buffer, std::min<std::size_t>(length, sizeof buffer - 1));
    // Still shown, so a failing run says why.
    std::fputs(buffer, stream);
    return length;
}

struct Jvm {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    Jvm() {
        std::string classPath = std::string("-Djava.class.path=") + BLOCKGAME_JVM_TEST_CLASSES;
        JavaVMOption options[3];
        // The option only points into classPath, so that string must live until JNI_CreateJavaVM
        // returns.
        options[0].optionString = const_cast<char*>(classPath.c_str());
        options[1].optionString = const_cast<char*>("-Xcheck:jni");
        options[2].optionString = const_cast<char*>("vfprintf");
        options[2].extraInfo = reinterpret_cast<void*>(&keepOutput);
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = 3;
        args.options = options;
        // An option the JVM does not know makes creation fail instead of being skipped.
        args.ignoreUnrecognized = JNI_FALSE;
        void* created = nullptr;
        if (JNI_CreateJavaVM(&vm, &created, &args) != JNI_OK) {
            std::fprintf(stderr, "cannot start a JVM\n");
            std::abort();
        }
        env = static_cast<JNIEnv*>(created);
    }
};

Jvm& jvm() {
    // Never destroyed: a JVM cannot be made again, and host threads may outlive main().
    static auto* instance = new Jvm();
    return *instance;
}

}  // namespace

JavaVM* testJvm() {
    return jvm().vm;
}

JNIEnv* mainEnv() {
    return jvm().env;
}

std::string takeJvmOutput() {
    std::lock_guard lock(outputMutex);
    std::string taken;
    // Swapping under the lock means no message printed meanwhile is lost or returned twice.
    taken.swap(output);
    return taken;
}

}  // namespace test_support
