// The cost of crossing JNI: one static call out through the bridge and the JNI host (with a
// string argument, and with an int result), and one ad event into libblockgame.so from Java.
#include <benchmark/benchmark.h>
#include <jni.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/log.h"
#include "host/host_bridge.h"
#include "host/jni_host.h"

namespace {

constexpr const char* kProbe = "blockgame/jvmtest/Probe";

struct Jvm {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    Jvm() {
        std::string classPath = std::string("-Djava.class.path=") + BLOCKGAME_JVM_TEST_CLASSES;
        JavaVMOption options[1];
        options[0].optionString = const_cast<char*>(classPath.c_str());
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = 1;
        args.options = options;
        void* created = nullptr;
        if (JNI_CreateJavaVM(&vm, &created, &args) != JNI_OK) {
            std::fprintf(stderr, "cannot start a JVM\n");
            std::exit(1);
        }
        env = static_cast<JNIEnv*>(created);
        HostBridge::setPlatform(
            std::make_shared<host::JniHost>(vm, env, std::vector<std::string>{kProbe}));
    }
};

Jvm& jvm() {
    static auto* instance = new Jvm();
    return *instance;
}

void StaticCallOutWithString(benchmark::State& state) {
    jvm();
    const std::string text = "block puzzle";
    for (auto _ : state) HostBridge::jniCommonVoidCall("keep", kProbe, text);
}
BENCHMARK(StaticCallOutWithString);

void StaticCallOutWithIntResult(benchmark::State& state) {
    jvm();
    for (auto _ : state)
        benchmark::DoNotOptimize(HostBridge::jniCommonIntCall("keptLength", kProbe));
}
BENCHMARK(StaticCallOutWithIntResult);

// Ad events from Java into the library before the ad manager exists: two strings copied from
// UTF-16, then dropped, as the library does for events that come too early.
void CallbackIn(benchmark::State& state) {
    JNIEnv* env = jvm().env;
    jclass probe = env->FindClass(kProbe);
    jmethodID burst = env->GetStaticMethodID(probe, "bannerLoaded", "(I)V");
    static bool loaded = [env, probe] {
        jmethodID load = env->GetStaticMethodID(probe, "load", "(Ljava/lang/String;)V");
        jstring path = env->NewStringUTF(BLOCKGAME_JNI_LIBRARY);
        env->CallStaticVoidMethod(probe, load, path);
        env->DeleteLocalRef(path);
        return !host::logAndClearException(env, "bench: cannot load libblockgame.so");
    }();
    env->CallStaticVoidMethod(probe, burst, 1);
    if (!loaded || host::logAndClearException(env, "bench: the callback failed")) {
        state.SkipWithError("libblockgame.so did not load or its callback failed");
        env->DeleteLocalRef(probe);
        return;
    }
    constexpr int kBatch = 1000;
    for (auto _ : state) env->CallStaticVoidMethod(probe, burst, kBatch);
    host::logAndClearException(env, "bench: the callbacks threw");
    state.SetItemsProcessed(state.iterations() * kBatch);
    env->DeleteLocalRef(probe);
}
BENCHMARK(CallbackIn);

}  // namespace
