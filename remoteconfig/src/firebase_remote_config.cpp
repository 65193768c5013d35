#include "remoteconfig/firebase_remote_config.h"

#include <jansson.h>

#include "engine/log.h"
#include "engine/scheduler.h"
#include "host/host_bridge.h"

FirebaseRemoteConfig::Callback FirebaseRemoteConfig::_onReceiveRemoteDataCallback;

void FirebaseRemoteConfig::Initialize() {
    HostBridge::jniCommonVoidCall("init", kClassPath);
}

void FirebaseRemoteConfig::LoadRemoteConfig(const std::map<std::string, int>& request,
                                            Callback callback, bool flag) {
    _onReceiveRemoteDataCallback = std::move(callback);
    engine::ValueMap map;
    for (const auto& [key, type] : request) map[key] = type;
    HostBridge::jniCommonVoidCall("setRemoteDataMap", kClassPath, engine::Value(std::move(map)));
    HostBridge::jniCommonVoidCall("requestFirebaseRemote", kClassPath, flag);
}

void FirebaseRemoteConfig::onReceiveRemoteDataCallback(bool success, bool secondFlag,
                                                       engine::ValueMap values) {
    engine::mainScheduler().performInMainThread(
        [success, secondFlag, values = std::move(values)]() mutable {
            if (!_onReceiveRemoteDataCallback) return;  // already answered
            Callback callback = std::move(_onReceiveRemoteDataCallback);
            _onReceiveRemoteDataCallback = nullptr;
            callback(success, secondFlag, std::move(values));
        });
}

namespace remoteconfig {

void onReceiveRemoteDataSuccess(bool flag, const char* data) {
    if (data) onReceiveRemoteDataSuccess(flag, std::string_view(data));
}

void onReceiveRemoteDataSuccess(bool flag, std::string_view data) {
    json_error_t error;
    // Any JSON text parses: an answer that is valid JSON but no object is a failed fetch, not
    // one to drop. The parser stops at a fixed nesting depth, so a hostile answer cannot
    // exhaust the stack here or in the conversion below.
    json_t* json = json_loadb(data.data(), data.size(), JSON_DECODE_ANY, &error);
    if (!json) {
        engine::logf("remote configuration: the answer is not JSON (error: on line %d: %s)",
                     error.line, error.text);
        return;
    }
    engine::Value value = HostBridge::getValueFromJson(json);
    json_decref(json);
    if (value.type() == engine::Value::Type::Map) {
        FirebaseRemoteConfig::onReceiveRemoteDataCallback(true, !flag, value.asMap());
    } else {
        FirebaseRemoteConfig::onReceiveRemoteDataCallback(false, false, {});
    }
}

void onReceiveRemoteDataFailed() {
    FirebaseRemoteConfig::onReceiveRemoteDataCallback(false, false, {});
}

}  // namespace remoteconfig
