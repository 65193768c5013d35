/*
 * Runs a static Java method for the bridge and turns its result into a HostResult. callStatic()
 * first checks the arguments against the parsed signature, then gets the thread's JNIEnv, opens a
 * local frame, resolves class and method through the caches, converts the arguments and makes the
 * call. Exceptions are cleared after each step that may raise one, because most JNI functions must
 * not be called with one pending. The two caches are shared between threads under one mutex, which
 * is released around calls into the JVM that may run Java code.
 */
#include "host/jni_host.h"

#include <engine/log.h>

#include <algorithm>

#include "host/jni_strings.h"

namespace host {

namespace {

enum class Kind { Bool, Int, String, Void, Unsupported };

// Matches a whole type code, so arrays and classes other than String come out as Unsupported.
Kind kindOf(std::string_view code) {
    if (code == "Z") return Kind::Bool;
    if (code == "I") return Kind::Int;
    if (code == "V") return Kind::Void;
    if (code == "Ljava/lang/String;") return Kind::String;
    return Kind::Unsupported;
}

// "(Ljava/lang/String;I)V" -> {String, Int} and Void; false for anything the bridge cannot pass.
bool parseSignature(const std::string& signature, std::vector<Kind>& params, Kind& result) {
    if (signature.empty() || signature[0] != '(') return false;
    const std::size_t close = signature.find(')');
    if (close == std::string::npos) return false;
    std::size_t i = 1;
    // For "(Ljava/lang/String;I)V", close is 20: the first pass takes 1 to 18 as String, the
    // second takes 19 as Int, and the result code starts at 21.
    while (i < close) {
        std::size_t end = i + 1;
        if (signature[i] == 'L') {
            end = signature.find(';', i);
            // A ';' past the bracket belongs to the result type, so the parameter's class name was
            // never ended.
            if (end == std::string::npos || end > close) return false;
            ++end;
        }
        // An array such as "[I" is refused here, as its '[' is read as a code of its own.
        const Kind kind = kindOf(std::string_view(signature).substr(i, end - i));
        if (kind == Kind::Unsupported || kind == Kind::Void) return false;
        params.push_back(kind);
        i = end;
    }
    result = kindOf(std::string_view(signature).substr(close + 1));
    return result != Kind::Unsupported;
}

// No conversion between kinds: a bool does not fit "I", nor an int "Z".
bool argumentFits(const HostArg& arg, Kind kind) {
    switch (kind) {
        case Kind::Bool:
            return std::holds_alternative<bool>(arg);
        case Kind::Int:
            return std::holds_alternative<int>(arg);
        case Kind::String:
            return std::holds_alternative<std::string>(arg);
        default:
            return false;
    }
}

std::string describe(const std::string& classPath, const std::string& method,
                     const std::string& signature) {
    return classPath + "." + method + signature;
}

// Pops the local reference frame however the call leaves.
class LocalFrame {
public:
    LocalFrame(JNIEnv* env, jint capacity) : env_(env) {
        // A failed push leaves an OutOfMemoryError pending, which has to be cleared before the
        // caller goes on.
        pushed_ = env_->PushLocalFrame(capacity) == 0;
        if (!pushed_) logAndClearException(env_, "host: no room for local references");
    }
    ~LocalFrame() {
        // Popping without a successful push would drop the frame of whoever called us. The nullptr
        // means no local reference is carried out of the frame.
        if (pushed_) env_->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    bool ok() const { return pushed_; }

private:
    JNIEnv* env_;
    bool pushed_ = false;
};

}  // namespace

bool logAndClearException(JNIEnv* env, const std::string& what) {
    if (!env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before the lookups below, which may not run with an exception pending; the local
    // reference in `thrown` keeps the object reachable.
    env->ExceptionClear();
    std::string text = "(no description)";
    if (env->PushLocalFrame(4) == 0) {
        jclass type = env->GetObjectClass(thrown);
        jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
        if (toString) {
            auto description = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
            if (!env->ExceptionCheck() && description) text = copyString(env, description);
        }
        // toString() may throw as well; the text then stays "(no description)" and the second
        // exception is dropped.
        env->ExceptionClear();
        env->PopLocalFrame(nullptr);
    } else {
        env->ExceptionClear();
    }
    env->DeleteLocalRef(thrown);
    engine::logLine(what + ": " + text);
    return true;
}

// Fills classes_ without the mutex, since no other thread has the object yet. FindClass works here
// because this is the thread that loads the library.
JniHost::JniHost(JavaVM* vm, JNIEnv* env, const std::vector<std::string>& classPaths) : vm_(vm) {
    LocalFrame frame(env, 8);
    if (!frame.ok()) return;
    for (const std::string& path : classPaths) {
        // A repeated path would overwrite the entry and leak its global reference.
        if (classes_.count(path)) continue;
        jclass local = env->FindClass(path.c_str());
        if (logAndClearException(env, "host: no class " + path) || !local) {
            // The null entry is remembered, so later calls to this class fail without another
            // lookup.
            classes_[path] = nullptr;
            continue;
        }
        classes_[path] = static_cast<jclass>(env->NewGlobalRef(local));
        // Tried again with each class found until one yields a usable loader.
        if (!loader_) {
            // Later lookups from other threads go through the application's own loader.
            jclass classType = env->FindClass("java/lang/Class");
            jmethodID getLoader =
                env->GetMethodID(classType, "getClassLoader", "()Ljava/lang/ClassLoader;");
            jobject loader = getLoader ? env->CallObjectMethod(local, getLoader) : nullptr;
            if (!logAndClearException(env, "host: no class loader") && loader) {
                jclass loaderType = env->GetObjectClass(loader);
                loadClass_ = env->GetMethodID(loaderType, "loadClass",
                                              "(Ljava/lang/String;)Ljava/lang/Class;");
                if (!logAndClearException(env, "host: no ClassLoader.loadClass") && loadClass_) {
                    // Set only after loadClass_ is known, so a non-null loader_ means both can be
                    // used.
                    loader_ = env->NewGlobalRef(loader);
                }
            }
        }
        env->DeleteLocalRef(local);
    }
}

// May attach the destroying thread to the JVM. Only the class and loader references need
// releasing; method ids are not references.
JniHost::~JniHost() {
    JNIEnv* env = threadEnv(vm_);
    if (!env) return;
    for (auto& entry : classes_) {
        if (entry.second) env->DeleteGlobalRef(entry.second);
    }
    if (loader_) env->DeleteGlobalRef(loader_);
}

// The returned global reference belongs to classes_, so callers must not delete it. Local
// references made here are left to the caller's LocalFrame.
jclass JniHost::findClass(JNIEnv* env, const std::string& classPath) {
    {
        std::lock_guard lock(mutex_);
        auto it = classes_.find(classPath);
        if (it != classes_.end()) return it->second;
    }
    // Outside the lock: loading a class may run Java code that calls back into the library.
    jclass local = nullptr;
    if (loader_) {
        // loadClass() wants "a.b.Class", while FindClass takes "a/b/Class".
        std::string dotted = classPath;
        std::replace(dotted.begin(), dotted.end(), '/', '.');
        jstring name = makeString(env, dotted);
        if (name) local = static_cast<jclass>(env->CallObjectMethod(loader_, loadClass_, name));
    } else {
        local = env->FindClass(classPath.c_str());
    }
    jclass global = nullptr;
    if (!logAndClearException(env, "host: no class " + classPath) && local) {
        global = static_cast<jclass>(env->NewGlobalRef(local));
    }
    std::lock_guard lock(mutex_);
    // Two threads may have loaded the same class at once. The first entry stays, the later thread
    // deletes its own global reference, and both return the stored one.
    auto [it, inserted] = classes_.emplace(classPath, global);
    if (!inserted && global) env->DeleteGlobalRef(global);
    return it->second;
}

// A cached id stays valid because the global reference in classes_ keeps its class from being
// unloaded. Missing methods are cached as nullptr, so they are looked up and logged once in the
// usual case.
jmethodID JniHost::findMethod(JNIEnv* env, jclass type, const std::string& classPath,
                              const std::string& method, const std::string& signature) {
    const auto key = std::make_tuple(classPath, method, signature);
    {
        std::lock_guard lock(mutex_);
        auto it = methods_.find(key);
        if (it != methods_.end()) return it->second;
    }
    // Outside the lock, since this can initialise the class and so run its static Java code.
    jmethodID id = env->GetStaticMethodID(type, method.c_str(), signature.c_str());
    if (logAndClearException(env, "host: no method " + describe(classPath, method, signature))) {
        id = nullptr;
    }
    std::lock_guard lock(mutex_);
    return methods_.emplace(key, id).first->second;
}

std::optional<HostResult> JniHost::callStatic(const std::string& classPath,
                                              const std::string& method,
                                              const std::string& signature, const HostArgs& args) {
    std::vector<Kind> params;
    Kind result = Kind::Void;
    // The count is compared before std::equal, which would otherwise read past the end of params
    // when there are more arguments than parameters.
    if (!parseSignature(signature, params, result) || params.size() != args.size() ||
        !std::equal(args.begin(), args.end(), params.begin(), argumentFits)) {
        engine::logLine("host: arguments do not fit " + describe(classPath, method, signature));
        return std::nullopt;
    }
    JNIEnv* env = threadEnv(vm_);
    if (!env) return std::nullopt;
    // Never call into Java with an exception pending; one left here is not ours to keep.
    logAndClearException(env, "host: exception pending before " + method);

    // Room for one reference per argument plus four for the class lookup and the result: two
    // arguments ask for 6.
    LocalFrame frame(env, static_cast<jint>(args.size()) + 4);
    if (!frame.ok()) return std::nullopt;
    jclass type = findClass(env, classPath);
    if (!type) return std::nullopt;
    jmethodID id = findMethod(env, type, classPath, method, signature);
    if (!id) return std::nullopt;

    // The kinds were checked above, so whatever is neither bool nor int is a string and std::get
    // cannot throw.
    std::vector<jvalue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (const bool* b = std::get_if<bool>(&args[i])) {
            values[i].z = *b ? JNI_TRUE : JNI_FALSE;
        } else if (const int* n = std::get_if<int>(&args[i])) {
            values[i].i = *n;
        } else {
            values[i].l = makeString(env, std::get<std::string>(args[i]));
            if (!values[i].l) {
                logAndClearException(env, "host: no room for an argument of " + method);
                return std::nullopt;
            }
        }
    }

    // Starts as monostate, which is what a void method returns.
    HostResult answer;
    switch (result) {
        case Kind::Void:
            env->CallStaticVoidMethodA(type, id, values.data());
            break;
        case Kind::Bool:
            answer = env->CallStaticBooleanMethodA(type, id, values.data()) == JNI_TRUE;
            break;
        case Kind::Int:
            answer = static_cast<int>(env->CallStaticIntMethodA(type, id, values.data()));
            break;
        case Kind::String: {
            auto text = static_cast<jstring>(env->CallStaticObjectMethodA(type, id, values.data()));
            // copyString() calls into JNI, so it is skipped while an exception is pending. A null
            // Java string becomes "".
            if (!env->ExceptionCheck()) answer = copyString(env, text);
            break;
        }
        case Kind::Unsupported:
            return std::nullopt;
    }
    // After a throw the value returned by the call means nothing, so the answer is discarded. The
    // answer holds C++ copies and outlives the frame.
    if (logAndClearException(env, "host: " + describe(classPath, method, signature) + " threw")) {
        return std::nullopt;
    }
    return answer;
}

}  // namespace host
