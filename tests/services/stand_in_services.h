// PelvonUtility's services for a test: each call goes to the matching function when one is set,
// and the lifecycle to the given listeners (to one that ignores it otherwise).
#pragma once

#include <functional>

#include "host/application_state_listener.h"
#include "host/pelvon_utility.h"

namespace services_test {

// Gives StandInServices something to return where a test sets no listener, since its accessors
// return references and cannot return null.
struct IgnoringListener : ApplicationStateListener {
    void AppDidFinishLaunching() override {}
    void AppEnterBackground() override {}
    void AppEnterForeground() override {}
    void AppFocusChanged(bool) override {}
};

// PelvonUtility::setServices takes a pointer, so an instance must outlive its registration or be
// unregistered first.
struct StandInServices : PelvonUtility::Services {
    void initTracking() override {
        // Calling an empty std::function throws std::bad_function_call, hence the check here and
        // in the forwards below.
        if (onInitTracking) onInitTracking();
    }
    void initRemoteConfig(RemoteConfigListener* listener) override {
        if (onInitRemoteConfig) onInitRemoteConfig(listener);
    }
    void initAds(AdListener* listener) override {
        if (onInitAds) onInitAds(listener);
    }
    void loadRemoteConfig(bool flag) override {
        if (onLoadRemoteConfig) onLoadRemoteConfig(flag);
    }
    void setInterstitialCacheDuration(int seconds) override {
        if (onSetInterstitialCacheDuration) onSetInterstitialCacheDuration(seconds);
    }
    // Finished tutorials and games have no hook, so a test cannot observe them through this class.
    void onTutorialCompleted() override {}
    void onGameCompleted(bool) override {}
    // The pointer is looked up on each call, so a test may set or change a listener after
    // registering the services.
    ApplicationStateListener& tracking() override {
        return trackingListener ? *trackingListener : idle;
    }
    ApplicationStateListener& ads() override { return adsListener ? *adsListener : idle; }
    ApplicationStateListener& pelvonService() override {
        return registrationListener ? *registrationListener : idle;
    }

    std::function<void()> onInitTracking;
    std::function<void(RemoteConfigListener*)> onInitRemoteConfig;
    std::function<void(AdListener*)> onInitAds;
    std::function<void(bool)> onLoadRemoteConfig;
    std::function<void(int)> onSetInterstitialCacheDuration;
    // The listeners are not owned and must live as long as calls can reach them.
    ApplicationStateListener* trackingListener = nullptr;
    ApplicationStateListener* adsListener = nullptr;
    ApplicationStateListener* registrationListener = nullptr;

private:
    IgnoringListener idle;
};

}  // namespace services_test
