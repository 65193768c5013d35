// Owns the remote ad settings: which keys to ask for, the stored values and their defaults, and
// handing the settled ad unit ids to the ads (through a handler, since ads/ sits above us).
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/singleton.h"
#include "engine/value.h"
#include "remoteconfig/remote_config_listener.h"

class RemoteConfigManager {
public:
    using AdUnitHandler =
        std::function<void(const std::string& bannerId, const std::string& interstitialId)>;

    static RemoteConfigManager* GetInstance() { return _instance.get(); }
    // Tests only: the next GetInstance() makes a new instance, as a new process would.
    static void resetInstanceForTesting() { _instance.reset(); }
    RemoteConfigManager() = default;  // tests make their own; the game uses GetInstance()

    void Initialize(RemoteConfigListener* listener);
    void SetCustomListener(RemoteConfigListener* listener) { this->listener = listener; }
    // Where onRemoteConfigApplied sends the banner and interstitial ids. Required: Initialize()
    // reports a manager that has none.
    void SetAdUnitHandler(AdUnitHandler handler) { adUnitHandler = std::move(handler); }

    void LoadRemoteConfig(bool flag);
    void onRemoteConfigReceived(bool success, bool secondFlag, const engine::ValueMap& values);
    void applyRemoteConfig(engine::ValueMap values);
    void applyDefaultValuesIfNeeded();
    void onRemoteConfigApplied();
    std::string GetTokenRemoteConfig();

    // The keys always requested, with their type codes.
    static std::map<std::string, int> defaultRequest();

private:
    static engine::Singleton<RemoteConfigManager> _instance;

    RemoteConfigListener* listener = nullptr;
    AdUnitHandler adUnitHandler;
};
