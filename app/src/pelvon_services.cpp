#include "app/pelvon_services.h"

#include "ads/ad_manager.h"
#include "backend/pelvon_service.h"
#include "host/pelvon_utility.h"
#include "remoteconfig/remote_config_manager.h"
#include "tracking/tracking_manager.h"

void installPelvonServices() {
    TrackingManager* tracking = TrackingManager::GetInstance();
    AdManager* ads = AdManager::GetInstance();
    RemoteConfigManager* remoteConfig = RemoteConfigManager::GetInstance();

    // The remote configuration settles the ad unit ids; the ads sit above it, so it is told here.
    remoteConfig->SetAdUnitHandler([ads](const std::string& banner, const std::string& inters) {
        ads->InitBanner(banner, kBannerPositionBottom);
        ads->InitInterstitial(inters);
    });

    PelvonUtility::Services services;
    services.initTracking = [tracking] { tracking->Initialize(); };
    services.initRemoteConfig = [remoteConfig](RemoteConfigListener* listener) {
        remoteConfig->Initialize(listener);
    };
    services.initAds = [ads](AdListener* listener) { ads->Initialize(listener); };
    services.loadRemoteConfig = [remoteConfig](bool flag) { remoteConfig->LoadRemoteConfig(flag); };
    services.setInterstitialCacheDuration = [ads](int seconds) {
        ads->SetInterstitialCacheDuration(seconds);
    };
    services.onTutorialCompleted = [tracking] { tracking->OnTutorialCompleted(); };
    services.onGameCompleted = [tracking](bool isNewHighScore) {
        tracking->OnGameCompleted(isNewHighScore);
    };
    services.tracking = tracking;
    services.ads = ads;
    services.pelvonService = PelvonService::GetInstance();
    PelvonUtility::setServices(std::move(services));
}
