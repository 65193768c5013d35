// The host platform over a real JVM: static methods called through JNIEnv.
//
// Host classes are looked up once and kept as global references. On a phone a thread that the
// JVM did not start sees only the system class loader, so the classes the library needs are
// looked up in JNI_OnLoad, on the thread that loads the library, and any other class through the
// class loader of the first class found there. Method ids are cached by class, name and
// signature. A class or method the JVM does not have, a Java exception thrown by the call
// (described in the log, then cleared) and arguments that do not fit the signature all read as
// a missing method: std::nullopt, which the bridge turns into false, 0 or "".
//
// Every call runs in its own local reference frame, so a long session never fills the local
// reference table. Any thread may call: a thread the JVM does not know is attached on its first
// call and detached when it ends.
#pragma once

#include <jni.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "host/local_host.h"

namespace host {

class JniHost : public HostPlatform {
public:
    // `env` belongs to the calling thread (the one in JNI_OnLoad); `classPaths` are looked up
    // now. A class that is missing is logged and later calls to it read as missing methods.
    JniHost(JavaVM* vm, JNIEnv* env, const std::vector<std::string>& classPaths);
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    std::optional<HostResult> callStatic(const std::string& classPath, const std::string& method,
                                         const std::string& signature,
                                         const HostArgs& args) override;

    JavaVM* vm() const { return vm_; }

private:
    jclass findClass(JNIEnv* env, const std::string& classPath);
    jmethodID findMethod(JNIEnv* env, jclass type, const std::string& classPath,
                         const std::string& method, const std::string& signature);

    JavaVM* vm_;
    std::mutex mutex_;
    jobject loader_ = nullptr;  // global reference, or nullptr
    jmethodID loadClass_ = nullptr;
    std::map<std::string, jclass> classes_;  // global references; nullptr: not there
    std::map<std::tuple<std::string, std::string, std::string>, jmethodID> methods_;
};

// The JNIEnv of the calling thread, attaching it to `vm` first when the JVM does not know it;
// such a thread is detached when it ends. nullptr when the JVM refuses.
JNIEnv* threadEnv(JavaVM* vm);

// Logs a pending Java exception as "<what>: <exception text>" and clears it; false when none
// was pending.
bool logAndClearException(JNIEnv* env, const std::string& what);

}  // namespace host
