// The host as the bridge sees it, and the local host: a registry of C++ functions standing in for
// the host's static methods. The desktop host and the tests register their methods here.
//
// A method is keyed by class path ("a/b/Class"), method name and signature
// ("(Ljava/lang/String;)V"). A call whose key is not registered behaves like a method the host does
// not have: the bridge calls nothing and gives false, 0 or "". All functions are safe from several
// threads at once; a registered function runs on the calling thread, outside the registry's lock,
// so it may call the bridge (or register methods) itself.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// One argument as it crosses to the host: strings (UTF-8), ints and bools pass unchanged.
using HostArg = std::variant<bool, int, std::string>;
using HostArgs = std::vector<HostArg>;
// What a host method gives back; monostate for "()V"-style methods.
using HostResult = std::variant<std::monostate, bool, int, std::string>;

// The host underneath the bridge. The local host is the one implementation here; a JNI host
// would look the static method up through JNIEnv and call it by the signature's result type.
class HostPlatform {
public:
    virtual ~HostPlatform() = default;
    // Calls the static method; std::nullopt when the host has no such method.
    virtual std::optional<HostResult> callStatic(const std::string& classPath,
                                                 const std::string& method,
                                                 const std::string& signature,
                                                 const HostArgs& args) = 0;
};

class LocalHost {
public:
    using Method = std::function<HostResult(const HostArgs& args)>;

    // One call that reached a registered method, as the call log keeps it.
    struct Call {
        std::string classPath;
        std::string method;
        std::string signature;
        HostArgs args;
    };

    // Registers (or replaces) the method under its key.
    static void registerMethod(const std::string& classPath, const std::string& method,
                               const std::string& signature, Method function);
    // Registers a method that only records its calls and gives `result`.
    static void registerRecorder(const std::string& classPath, const std::string& method,
                                 const std::string& signature, HostResult result = {});
    static void unregisterMethod(const std::string& classPath, const std::string& method,
                                 const std::string& signature);
    static bool hasMethod(const std::string& classPath, const std::string& method,
                          const std::string& signature);
    // Forgets every method and the call log (tests).
    static void clear();

    // The calls that reached a registered method (the last 10000), oldest first, optionally of
    // one class or one method.
    static std::vector<Call> calls();
    static std::vector<Call> calls(const std::string& classPath);
    static std::vector<Call> calls(const std::string& classPath, const std::string& method);
    static void clearCalls();

    // The local host as a platform for the bridge.
    static std::shared_ptr<HostPlatform> platform();

    LocalHost() = delete;
};
