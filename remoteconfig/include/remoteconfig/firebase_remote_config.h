// Talks to the host's remote configuration: sends the request, and hands each answer to the
// main thread, where the one pending callback takes it. A new request replaces the callback; it
// is cleared after one call, so a second answer to the same request is dropped.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/value.h"

class FirebaseRemoteConfig {
public:
    using Callback = std::function<void(bool success, bool secondFlag, engine::ValueMap values)>;
    static constexpr const char* kClassPath = "com/pelvon/utility/FirebaseRemoteConfigHelper";

    static void Initialize();
    // Main thread.
    static void LoadRemoteConfig(const std::map<std::string, int>& request, Callback callback,
                                 bool flag);
    // Any thread: copies the result into a main-thread task.
    static void onReceiveRemoteDataCallback(bool success, bool secondFlag, engine::ValueMap values);
    static std::string GetTokenRemoteConfig() { return "NOT IMPLEMENTED"; }

    // Main thread only.
    static Callback _onReceiveRemoteDataCallback;

    FirebaseRemoteConfig() = delete;
};

namespace remoteconfig {

// What the host calls back with; any thread. The exported native functions of libblockgame.so
// convert their arguments and call these. `data` is the answer's JSON text, or null.
void onReceiveRemoteDataSuccess(bool flag, const char* data);
// The same with the text's length: a NUL byte inside is part of the text (and makes it no JSON).
void onReceiveRemoteDataSuccess(bool flag, std::string_view data);
void onReceiveRemoteDataFailed();

}  // namespace remoteconfig
