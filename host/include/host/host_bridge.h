// The only way out to the host application: static methods named by class path ("a/b/Class"),
// method name and signature. A method the host does not have is never an error: the call does
// nothing and gives false, 0 or "". Calls run on the calling thread; any thread may call.
#pragma once

#include <memory>
#include <string>

#include "engine/value.h"

class HostPlatform;
// A jansson tree; only the sources that build or read trees include jansson itself.
struct json_t;

class HostBridge {
public:
    // "()V"
    static void jniCommonVoidCall(const std::string& method, const std::string& classPath);
    // "(Ljava/lang/String;)V"
    static void jniCommonVoidCall(const std::string& method, const std::string& classPath,
                                  const std::string& arg);
    // A string literal is a string here, not the bool that C++ would otherwise turn it into.
    static void jniCommonVoidCall(const std::string& method, const std::string& classPath,
                                  const char* arg);
    // "(Ljava/lang/String;Ljava/lang/String;)V"
    static void jniCommonVoidCall(const std::string& method, const std::string& classPath,
                                  const std::string& arg1, const std::string& arg2);
    // "(Ljava/lang/String;I)V"
    static void jniCommonVoidCall(const std::string& method, const std::string& classPath,
                                  const std::string& arg1, int arg2);
    // "(Z)V"
    static void jniCommonVoidCall(const std::string& method, const std::string& classPath,
                                  bool arg);
    // "(I)V"
    static void jniCommonVoidCall(const std::string& method, const std::string& classPath, int arg);
    // "(Ljava/lang/String;)V": the value crosses as one compact, ASCII-escaped JSON text
    // (an empty text when the value gives no JSON at all).
    static void jniCommonVoidCall(const std::string& method, const std::string& classPath,
                                  const engine::Value& arg);
    // "()Z"
    static bool jniCommonBoolCall(const std::string& method, const std::string& classPath);
    // "()I"
    static int jniCommonIntCall(const std::string& method, const std::string& classPath);
    // "(Ljava/lang/String;)I"
    static int jniCommonIntCall(const std::string& method, const std::string& classPath,
                                const std::string& arg);
    // "()Ljava/lang/String;"
    static std::string jniCommonStringCall(const std::string& method, const std::string& classPath);

    // "()I", for a method the library asks often (at every move). A host that tells of every
    // change of this method's answer (answerChanged) is asked once per change, and the answer
    // kept meanwhile is the one it would give; a host that does not tell is asked every time.
    static int keptIntCall(const std::string& method, const std::string& classPath);
    // The host, at its start and end: from now on it calls answerChanged at each change of the
    // method's answer (or, with false, no longer does).
    static void reportAnswerChanges(const std::string& method, const std::string& classPath,
                                    bool on);
    // The host, at the moment the answer changes (under its own lock, before anyone can ask and
    // be given the new answer); any thread.
    static void answerChanged(const std::string& method, const std::string& classPath);
    // The host's methods themselves changed (registered anew, another platform): no kept answer
    // is trusted any more.
    static void allAnswersChanged();

    // New reference (caller releases with json_decref), or nullptr for kinds JSON cannot carry
    // (null, NaN and infinities, text that is not UTF-8); such elements and members are left out.
    static json_t* getJsonFromValue(const engine::Value& value);
    // Null value for a null tree or JSON null. An integer outside 32 bits becomes a double.
    static engine::Value getValueFromJson(const json_t* json);

    // Helpers over the two above: compact, ASCII-escaped text ("" when the value gives
    // nothing), and parsing text back (null value, and a log line, for text that is not JSON).
    static std::string toJsonText(const engine::Value& value);
    static engine::Value fromJsonText(const std::string& text);

    // Class path of a class in the application's own host package ("<package>/<name>", the
    // package id with slashes), e.g. appClassPath("Share").
    static std::string appClassPath(const std::string& className);

    // The host underneath (the local host unless another platform was installed); nullptr
    // goes back to the local host.
    static void setPlatform(std::shared_ptr<HostPlatform> platform);
};
