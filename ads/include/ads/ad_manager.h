// The one place through which the game shows ads: the banner along the bottom, interstitials
// at chosen moments and the launch ad, all drawn by the host's ad framework. It remembers what
// the game wants, reacts to the application leaving and coming back, and handles the host's ad
// events (paid counters per day, the paid-value event, interstitial milestones).
//
// Operations are main-thread calls. Ad events arrive on a host thread: they do their analytics
// and counter work there and post the rest to the main thread. The fields both threads touch
// (interstitialInterrupted, the paid counters, lastOpenDate) are guarded by sharedMutex.
#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "ads/ad_listener.h"
#include "engine/singleton.h"
#include "host/application_state_listener.h"

class AdManager : public AdListener, public ApplicationStateListener {
public:
    using Callback = std::function<void()>;

    static AdManager* GetInstance() { return _instance.get(); }
    // Tests only: the next GetInstance() makes a new instance, as a new process would.
    static void resetInstanceForTesting() { _instance.reset(); }
    AdManager() = default;  // tests make their own; the game uses GetInstance()
    ~AdManager();
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    void Initialize(AdListener* listener);
    void InitBanner(std::string id, BannerPosition position);
    void InitInterstitial(std::string id);
    void ShowBanner();
    void HideBanner();
    void SetBannerPosition(BannerPosition position);
    // The banner's top edge in design units above the screen bottom, or -1 when there is none.
    int GetBannerMaxY();
    void LoadInterstitial();
    bool IsInterstitialLoaded();
    // Runs `callback` on the main thread once the interstitial closes, or at once without one.
    void ShowInterstitial(Callback callback);
    void DisableInterstitialAfterInterrupt();
    void SetMute(bool mute);
    void SetInterstitialCacheDuration(int seconds);
    std::string GetBannerId() const { return bannerId; }
    std::string GetInterstitialId() const { return interstitialId; }
    void SetCustomAdListener(AdListener* listener) { customAdListener = listener; }
    bool IsLaunchAdLoaded();
    void LoadLaunchAd(const std::string& id);
    void ShowLaunchAd(Callback callback);

    // Any thread.
    bool IsInterstitialInterrupted() const;
    int getPaidBannerNumberToday();
    int getPaidInterstitialNumberToday();

    void AppDidFinishLaunching() override {}
    void AppEnterBackground() override;
    void AppEnterForeground() override;
    void AppFocusChanged(bool) override {}

    // Ad events; host thread.
    void OnBannerLoaded(std::string unit, std::string adapter) override;
    void OnBannerFailedLoaded(std::string unit, int errorCode, std::string errorMessage) override;
    void OnBannerOpening(std::string unit, std::string adapter) override;
    void OnBannerClosed(std::string unit, std::string adapter) override;
    void OnBannerLeavingApplication(std::string unit, std::string adapter) override;
    void OnBannerValue(float value, int precisionType, std::string currencyCode, std::string unit,
                       std::string adapter) override;
    void OnInterstitialLoaded(std::string unit, std::string adapter) override;
    void OnInterstitialFailedLoaded(std::string unit, int errorCode,
                                    std::string errorMessage) override;
    void OnInterstitialOpening(std::string unit, std::string adapter) override;
    void OnInterstitialClosed(std::string unit, std::string adapter) override;
    void OnInterstitialLeavingApplication(std::string unit, std::string adapter) override;
    void OnInterstitialValue(float value, int precisionType, std::string currencyCode,
                             std::string unit, std::string adapter) override;

    static constexpr const char* kFrameworkClass =
        "sonar/systems/framework/SonarFrameworkFunctions";

private:
    static engine::Singleton<AdManager> _instance;

    void initByPlatform();
    void initBannerByPlatform();
    void showBannerByPlatform();
    void hideBannerByPlatform();
    int getBannerMaxYByPlatform();
    void initInterstitialByPlatform();
    void loadInterstitialByPlatform();
    bool isInterstitialLoadedByPlatform();
    void showInterstitialByPlatform();
    void setMuteByPlatform(bool mute);
    void setInterstitialCacheDurationByPlatform(int seconds);
    void setBannerPositionByPlatform(BannerPosition) {}  // placement is the host's own here

    void logAdValueEvent(const std::string& adFormat, int adNumber, float value, int precisionType,
                         const std::string& currencyCode, const std::string& unit,
                         const std::string& adapter);
    void loadPaidAdToday();
    void checkAndResetPaidAdTodayIfNeeded();
    int increasePaidBannerNumberToday();  // gives the new count
    int increasePaidInterstitialNumberToday();
    void savePaidAdToday();
    void updateInterstitialEvents(bool increase);
    // The failed-load analytics event; may cut `errorMessage` in place.
    void logLoadFailure(const char* event, const std::string& unit, int errorCode,
                        std::string& errorMessage);
    void setInterrupted();
    // Posts `notify(*customAdListener)` to the main thread.
    void postToListener(std::function<void(AdListener&)> notify);
    void runAfterInterstitialCallback();
    void resetCountersIfNewDay(int today);  // sharedMutex held

    bool initialized = false;
    int paidBannerNumberToday = 0;
    int paidInterstitialNumberToday = 0;
    int lastOpenDate = 0;
    bool bannerShown = false;
    double lastForegroundTime = 0.0;
    bool interstitialInterrupted = false;
    BannerPosition bannerPosition = kBannerPositionBottom;
    std::string bannerId;
    std::string interstitialId;
    int interstitialCacheDuration = 0;
    AdListener* customAdListener = nullptr;
    Callback afterInterstitialCallback;
    mutable std::mutex sharedMutex;
};
