// Runs when the application loads the library: from here on the bridge calls the Java side.
#include <jni.h>

#include <engine/http.h>
#include <host_interface_table.h>

#include <memory>
#include <string>
#include <vector>

#include "host/host_bridge.h"
#include "host/jni_host.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // libcurl is set up once, here, before any thread of ours runs (its global set-up is not
    // safe with other threads about); it is cleaned up when the client goes at exit.
    engine::httpClient();
    // This thread sees the application's class loader; native threads later would not.
    std::vector<std::string> classes;
    for (const auto& call : hostside::kHostCalls) classes.emplace_back(call.classPath);
    HostBridge::setPlatform(
        std::make_shared<host::JniHost>(vm, static_cast<JNIEnv*>(env), classes));
    return JNI_VERSION_1_6;
}
