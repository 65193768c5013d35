// The single entry to the services and to facts about the device and the application.
//
// host/ sits below the services, so it cannot name them: the app layer registers them once with
// setServices() (see app/pelvon_services.h) before initPelvonServices() runs. Static only.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "host/application_state_listener.h"

class RemoteConfigListener;
class AdListener;

class PelvonUtility {
public:
    // What the services registered above host/ give PelvonUtility to start and notify them.
    // Every entry is optional; a missing one is skipped.
    struct Services {
        std::function<void()> initTracking;
        std::function<void(RemoteConfigListener*)> initRemoteConfig;
        std::function<void(AdListener*)> initAds;
        std::function<void(bool)> loadRemoteConfig;
        std::function<void(int)> setInterstitialCacheDuration;
        std::function<void()> onTutorialCompleted;
        std::function<void(bool)> onGameCompleted;
        // Lifecycle listeners, always told in this order.
        ApplicationStateListener* tracking = nullptr;
        ApplicationStateListener* ads = nullptr;
        ApplicationStateListener* pelvonService = nullptr;
    };
    static void setServices(Services services);

    // Start-up and lifecycle; main thread.
    static void initPelvonServices(RemoteConfigListener* remoteConfigListener,
                                   AdListener* adListener);
    static void appDidFinishLaunching();
    static void appEnterForeground();
    static void appEnterBackground();
    static void appFocusChanged(bool hasFocus);
    static void onTutorialCompleted();
    static void onGameCompleted(bool isNewHighScore);

    // Whole days since the local midnight that began the day of the first session. Any thread.
    static int getDaysSinceFirstOpen();
    static std::string getAppVersion();
    static std::string getCountry();
    static std::string getPlatform() { return "android"; }
    static std::string getAppName();
    static std::string getAppPackageName();
    static std::string getDeviceCountry();
    static std::string getDeviceModel();
    static std::string getDeviceOSVersion();
    static void updateScreenSize();
    static bool isLimitedAdTracking();
    static void setSceneName(const std::string& name);
    static void setActionName(const std::string& name);
    // Replaces every `from` in `text` by `to`, never searching inserted text again.
    // An empty `from` leaves the text as it is.
    static void findAndReplaceAll(std::string& text, const std::string& from,
                                  const std::string& to);

    // Interstitial pacing from the stored remote values, with floors of 30 s and 1800 s.
    static void updateInterstitialConfigs();
    static int getInterstitialRefreshRate();
    static int getInterstitialMaxCacheDuration() { return interstitialMaxCacheDuration; }

    static int screenWidthDp;
    static int screenHeightDp;
    static bool isTablet;
    // Read on the host's ad-event thread too.
    static std::atomic<bool> isActive;
    static int interstitialRefreshRate;
    static int interstitialRefreshRateNoWifi;
    static int interstitialMaxCacheDuration;

    PelvonUtility() = delete;
};
