/*
 * Each public call picks a JNI signature by its overload and passes the arguments as HostArgs to
 * one static method of the current platform. That platform is the one given to setPlatform(), or
 * the local host while none is installed. Calls with a result unwrap it through resultOr(), so a
 * missing method reads as false, 0 or "". The platform pointer is guarded by a mutex that is
 * released before a host method runs, so such a method may call the bridge again.
 */
#include "host/host_bridge.h"

#include <blockgame/build_settings.h>

#include <algorithm>
#include <mutex>
#include <optional>

#include "host/local_host.h"

namespace {

std::mutex platformMutex;
// Hold platformMutex while using the returned reference. The pointer is allocated once and not
// deleted, so it outlives other static objects at exit.
std::shared_ptr<HostPlatform>& installedPlatform() {
    static auto* platform = new std::shared_ptr<HostPlatform>();
    return *platform;
}

std::shared_ptr<HostPlatform> currentPlatform() {
    {
        std::lock_guard lock(platformMutex);
        // Returns a copy, so the platform stays alive through the running call even if
        // setPlatform() replaces it meanwhile.
        if (installedPlatform()) return installedPlatform();
    }
    return LocalHost::platform();
}

std::optional<HostResult> call(const std::string& method, const std::string& classPath,
                               const char* signature, HostArgs args = {}) {
    return currentPlatform()->callStatic(classPath, method, signature, args);
}

// A host that answers with another kind than the signature promises is treated like a
// missing method rather than trusted.
template <typename T>
T resultOr(const std::optional<HostResult>& result, T fallback) {
    if (!result) return fallback;
    // The held type must match exactly: an int 1 answered to "()Z" gives false, not true.
    if (const T* value = std::get_if<T>(&*result)) return *value;
    return fallback;
}

}  // namespace

void HostBridge::jniCommonVoidCall(const std::string& method, const std::string& classPath) {
    call(method, classPath, "()V");
}

void HostBridge::jniCommonVoidCall(const std::string& method, const std::string& classPath,
                                   const std::string& arg) {
    call(method, classPath, "(Ljava/lang/String;)V", {arg});
}

// Without this overload a string literal would convert to bool and reach the "(Z)V" method. Null
// is sent as "".
void HostBridge::jniCommonVoidCall(const std::string& method, const std::string& classPath,
                                   const char* arg) {
    jniCommonVoidCall(method, classPath, std::string(arg ? arg : ""));
}

void HostBridge::jniCommonVoidCall(const std::string& method, const std::string& classPath,
                                   const std::string& arg1, const std::string& arg2) {
    call(method, classPath, "(Ljava/lang/String;Ljava/lang/String;)V", {arg1, arg2});
}

void HostBridge::jniCommonVoidCall(const std::string& method, const std::string& classPath,
                                   const std::string& arg1, int arg2) {
    call(method, classPath, "(Ljava/lang/String;I)V", {arg1, arg2});
}

void HostBridge::jniCommonVoidCall(const std::string& method, const std::string& classPath,
                                   bool arg) {
    call(method, classPath, "(Z)V", {arg});
}

void HostBridge::jniCommonVoidCall(const std::string& method, const std::string& classPath,
                                   int arg) {
    call(method, classPath, "(I)V", {arg});
}

// Crosses as JSON text under the same signature as the string overload, so the host sees one
// method for both.
void HostBridge::jniCommonVoidCall(const std::string& method, const std::string& classPath,
                                   const engine::Value& arg) {
    call(method, classPath, "(Ljava/lang/String;)V", {toJsonText(arg)});
}

bool HostBridge::jniCommonBoolCall(const std::string& method, const std::string& classPath) {
    return resultOr(call(method, classPath, "()Z"), false);
}

int HostBridge::jniCommonIntCall(const std::string& method, const std::string& classPath) {
    return resultOr(call(method, classPath, "()I"), 0);
}

int HostBridge::jniCommonIntCall(const std::string& method, const std::string& classPath,
                                 const std::string& arg) {
    return resultOr(call(method, classPath, "(Ljava/lang/String;)I", {arg}), 0);
}

std::string HostBridge::jniCommonStringCall(const std::string& method,
                                            const std::string& classPath) {
    return resultOr(call(method, classPath, "()Ljava/lang/String;"), std::string());
}

// With package "a.b" and class "Main" this gives "a/b/Main"; dots in className itself stay.
std::string HostBridge::appClassPath(const std::string& className) {
    std::string path = blockgame::settings::kAppPackageId;
    std::replace(path.begin(), path.end(), '.', '/');
    return path + "/" + className;
}

void HostBridge::setPlatform(std::shared_ptr<HostPlatform> platform) {
    {
        std::lock_guard lock(platformMutex);
        // A null platform brings the local host back.
        installedPlatform() = std::move(platform);
    }
    allAnswersChanged();  // another host answers from now on
}
