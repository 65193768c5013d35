// The single entry to the services and to facts about the device and the application.
//
// host/ sits below the services, so it cannot name them: the app layer installs them once with
// setServices() (see app/pelvon_services.h) before initPelvonServices() runs. Static only.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "host/application_state_listener.h"

class RemoteConfigListener;
class AdListener;

// The services entry: tracking, remote config, ads (a name kept from elsewhere: docs/glossary.md).
class PelvonUtility {
public:
    // What PelvonUtility needs of the services above host/: their start-up, what it passes on
    // to them, and their lifecycle listeners. The game implements all of it in one place
    // (installPelvonServices() in app/); nothing of it is optional.
    class Services {
    public:
        virtual ~Services() = default;
        virtual void initTracking() = 0;
        virtual void initRemoteConfig(RemoteConfigListener* listener) = 0;
        virtual void initAds(AdListener* listener) = 0;
        virtual void loadRemoteConfig(bool flag) = 0;
        virtual void setInterstitialCacheDuration(int seconds) = 0;
        virtual void onTutorialCompleted() = 0;
        virtual void onGameCompleted(bool isNewHighScore) = 0;
        // Lifecycle listeners, always told in this order.
        virtual ApplicationStateListener& tracking() = 0;
        virtual ApplicationStateListener& ads() = 0;
        virtual ApplicationStateListener& pelvonService() = 0;
    };
    // Installs the services (not owned; nullptr removes them). Until they are installed the
    // lifecycle reaches no service (the splash starts them a few frames after launch), and
    // initPelvonServices() refuses to run, naming what is missing.
    static void setServices(Services* services);
    static bool hasServices();
    // Tests only: the statics below at their start values and no services installed.
    static void resetForTesting();

    // Start-up and lifecycle; main thread. initPelvonServices() returns false, and logs why,
    // when no services are installed.
    static bool initPelvonServices(RemoteConfigListener* remoteConfigListener,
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
