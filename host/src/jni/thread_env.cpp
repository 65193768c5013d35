#include <engine/log.h>

#include "host/jni_host.h"

namespace host {

namespace {

// Detaches, at thread exit, a thread that was attached here. Threads the JVM made itself, or
// attached by someone else, are never detached by us.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};

thread_local AttachedThread attached;

}  // namespace

JNIEnv* threadEnv(JavaVM* vm) {
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    if (state != JNI_EDETACHED) {
        engine::logf("host: this JVM does not offer JNI 1.6 (error %d)", static_cast<int>(state));
        return nullptr;
    }
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("blockgame-native"), nullptr};
    JNIEnv* attachedEnv = nullptr;
    // As a daemon, so an attached worker never holds the JVM open at exit.
#ifdef __ANDROID__
    const jint result = vm->AttachCurrentThreadAsDaemon(&attachedEnv, &args);
#else
    const jint result =
        vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&attachedEnv), &args);
#endif
    if (result != JNI_OK || !attachedEnv) {
        engine::logf("host: the JVM refused to attach a native thread (error %d)",
                     static_cast<int>(result));
        return nullptr;
    }
    attached.vm = vm;
    return attachedEnv;
}

}  // namespace host
