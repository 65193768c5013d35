/*
 * Registers the methods of three analytics helper classes and appends one JSON line per call to
 * the log file. add() ties a class and method to a handler and notes the registration; the handler
 * passes its arguments to append(), which builds the line and writes it. Only the file is shared
 * between calling threads, so only the write is locked.
 */
#include "desktop_host/analytics_log.h"

#include <jansson.h>

#include <cstdio>
#include <fstream>

#include "engine/clock.h"
#include "engine/log.h"

namespace desktop_host {

namespace {

constexpr const char* kFirebase = "com/pelvon/utility/FirebaseAnalyticsHelper";
constexpr const char* kFlurry = "com/pelvon/utility/FlurryAnalyticsHelper";
constexpr const char* kAppsflyer = "com/pelvon/utility/AppsflyerAnalyticsHelper";
constexpr const char* kString = "(Ljava/lang/String;)V";

// Returns a new reference that the caller must take over. Anything but a bool or an int is read as
// a string.
json_t* argToJson(const HostArg& arg, bool parseText) {
    if (const bool* b = std::get_if<bool>(&arg)) return json_boolean(*b);
    if (const int* i = std::get_if<int>(&arg)) return json_integer(*i);
    const std::string& text = std::get<std::string>(arg);
    if (parseText) {
        // Without JSON_DECODE_ANY the parser takes only objects and arrays: {"level":3} becomes an
        // object, while a plain name or 12 fails to parse and stays a string.
        if (json_t* parsed = json_loadb(text.data(), text.size(), JSON_ALLOW_NUL, nullptr))
            return parsed;
    }
    // Jansson refuses text that is not valid UTF-8 and returns null; the placeholder keeps the
    // argument's position in "args".
    json_t* s = json_stringn(text.data(), text.size());
    return s ? s : json_string("(not UTF-8)");
}

}  // namespace

const std::vector<std::string>& AnalyticsLog::classPaths() {
    static const std::vector<std::string> paths = {kFirebase, kFlurry, kAppsflyer};
    return paths;
}

AnalyticsLog::AnalyticsLog(std::filesystem::path dataDir) : file_(dataDir / "analytics.jsonl") {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    add(kFirebase, "init", "()V");
    add(kFlurry, "init", kString, true);
    add(kAppsflyer, "init", kString, true);
    add(kAppsflyer, "startTracking", "()V");
    for (const char* cls : {kFirebase, kFlurry, kAppsflyer}) {
        add(cls, "trackingEvent", kString);
        add(cls, "trackingEventWithParameters", kString);
    }
    add(kFirebase, "setUserProperty", "(Ljava/lang/String;Ljava/lang/String;)V");
    add(kFirebase, "setUserId", kString);
    add(kFirebase, "setCurrentScreen", kString);
    add(kAppsflyer, "setCustomerUserId", kString);
}

AnalyticsLog::~AnalyticsLog() {
    // registered_ is filled by add(), so a method added in the constructor is unregistered here
    // without further changes.
    for (const Key& key : registered_) {
        LocalHost::unregisterMethod(key.classPath, key.method, key.signature);
    }
}

void AnalyticsLog::add(const std::string& classPath, const std::string& method,
                       const std::string& signature, bool secretArgs) {
    // The handler outlives this call, so it copies the names; it also keeps `this`, which is why
    // the destructor has to unregister it.
    LocalHost::registerMethod(classPath, method, signature,
                              [this, classPath, method, secretArgs](const HostArgs& args) {
                                  // A call with secret arguments still leaves its line, with
                                  // "args":[].
                                  append(classPath, method, secretArgs ? HostArgs{} : args);
                                  return HostResult{};
                              });
    registered_.push_back({classPath, method, signature});
}

void AnalyticsLog::append(const std::string& classPath, const std::string& method,
                          const HostArgs& args) {
    json_t* line = json_object();
    json_object_set_new(line, "time", json_real(engine::clock().now()));
    json_object_set_new(line, "class", json_string(classPath.c_str()));
    json_object_set_new(line, "method", json_string(method.c_str()));
    json_t* array = json_array();
    const bool parameterMap = method == "trackingEventWithParameters";
    // json_array_append_new takes over the reference from argToJson(), as json_object_set_new does
    // for its values, so the one json_decref below releases the whole tree.
    for (const HostArg& arg : args) json_array_append_new(array, argToJson(arg, parameterMap));
    json_object_set_new(line, "args", array);
    char* text = json_dumps(line, JSON_COMPACT);
    json_decref(line);
    if (!text) return;
    {
        // Opened and written under the lock, so lines from two threads cannot mix. The file is
        // opened anew for each call and closed at the end of this block.
        std::lock_guard lock(mutex_);
        std::ofstream out(file_, std::ios::app | std::ios::binary);
        out << text << '\n';
        if (!out) engine::logf("analytics log: cannot write %s", file_.c_str());
    }
    // json_dumps returns memory from malloc by default, which the caller has to free.
    std::free(text);
}

}  // namespace desktop_host
