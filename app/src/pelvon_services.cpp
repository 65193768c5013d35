#include "app/pelvon_services.h"

#include "ads/ad_manager.h"
#include "backend/pelvon_service.h"
#include "host/pelvon_utility.h"
#include "remoteconfig/remote_config_manager.h"
#include "tracking/tracking_manager.h"

namespace {

// The services as PelvonUtility reaches them. Each call asks for the singleton afresh, so this
// never holds on to one.
class GameServices final : public PelvonUtility::Services {
public:
    void initTracking() override { TrackingManager::GetInstance()->Initialize(); }
    void initRemoteConfig(RemoteConfigListener* listener) override {
        RemoteConfigManager::GetInstance()->Initialize(listener);
    }
    void initAds(AdListener* listener) override { AdManager::GetInstance()->Initialize(listener); }
    void loadRemoteConfig(bool flag) override {
        RemoteConfigManager::GetInstance()->LoadRemoteConfig(flag);
    }
    void setInterstitialCacheDuration(int seconds) override {
        AdManager::GetInstance()->SetInterstitialCacheDuration(seconds);
    }
    void onTutorialCompleted() override { TrackingManager::GetInstance()->OnTutorialCompleted(); }
    void onGameCompleted(bool isNewHighScore) override {
        TrackingManager::GetInstance()->OnGameCompleted(isNewHighScore);
    }
    ApplicationStateListener& tracking() override { return *TrackingManager::GetInstance(); }
    ApplicationStateListener& ads() override { return *AdManager::GetInstance(); }
    ApplicationStateListener& pelvonService() override { return *PelvonService::GetInstance(); }
};

}  // namespace

void installPelvonServices() {
    // The remote configuration settles the ad unit ids; the ads sit above it, so it is told here.
    RemoteConfigManager::GetInstance()->SetAdUnitHandler(
        [](const std::string& banner, const std::string& inters) {
            AdManager* ads = AdManager::GetInstance();
            ads->InitBanner(banner, kBannerPositionBottom);
            ads->InitInterstitial(inters);
        });
    static GameServices services;
    PelvonUtility::setServices(&services);
}
