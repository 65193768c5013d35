// The only way out to the host application: static methods named by class path ("a/b/Class"),
// method name and signature. A method the host does not have is never an error: the call does
// nothing and gives false, 0 or "".
#pragma once

#include <jansson.h>

#include <string>

#include "engine/value.h"

class HostBridge {
public:
    static void jniCommonVoidCall(const std::string& method, const std::string& classPath);
    static void jniCommonVoidCall(const std::string& method, const std::string& classPath,
                                  const std::string& arg);
    static void jniCommonVoidCall(const std::string& method, const std::string& classPath,
                                  const std::string& arg1, const std::string& arg2);
    static void jniCommonVoidCall(const std::string& method, const std::string& classPath,
                                  const std::string& arg1, int arg2);
    static void jniCommonVoidCall(const std::string& method, const std::string& classPath, bool arg);
    static void jniCommonVoidCall(const std::string& method, const std::string& classPath, int arg);
    // The value crosses as one compact, ASCII-escaped JSON string ("(Ljava/lang/String;)V").
    static void jniCommonVoidCall(const std::string& method, const std::string& classPath,
                                  const engine::Value& arg);
    static bool jniCommonBoolCall(const std::string& method, const std::string& classPath);
    static int jniCommonIntCall(const std::string& method, const std::string& classPath);
    static int jniCommonIntCall(const std::string& method, const std::string& classPath,
                                const std::string& arg);
    static std::string jniCommonStringCall(const std::string& method, const std::string& classPath);

    // New reference (caller releases with json_decref), or nullptr for kinds JSON cannot carry.
    static json_t* getJsonFromValue(const engine::Value& value);
    // Null value for a null tree or JSON null.
    static engine::Value getValueFromJson(const json_t* json);

    // Helpers over the two above: compact, ASCII-escaped text, and parsing text back.
    static std::string toJsonText(const engine::Value& value);
    static engine::Value fromJsonText(const std::string& text);
};
