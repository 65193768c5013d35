// The services as the game starts them: installPelvonServices, then PelvonUtility's start-up,
// against the desktop host.
#include <blockgame/build_settings.h>

#include "ads/ad_manager.h"
#include "app/pelvon_services.h"
#include "desktop_host/desktop_host.h"
#include "engine/store.h"
#include "host/pelvon_utility.h"
#include "services_fixture.h"
#include "tracking/tracking_manager.h"

namespace services_test {
namespace {

using StartupTest = ServicesTest;

// No earlier answer is in the store, so the start has to end on the built-in ids.
TEST_F(StartupTest, OfflineFirstRunEndsWithTheAdsOnTheBuiltInIds) {
    engine::store().setString("ip_api_my_country", "Chile");
    // Stored beforehand and below the floor: the host must be told 1800, not 900.
    engine::store().setInt("interstitial_max_cache_duration", 900);
    desktop_host::AdFrameworkOptions options;
    options.loadDelay = std::chrono::milliseconds(1);
    desktop_host::DesktopHost host(dir, options);
    // Registered after DesktopHost is built, so 720 takes the place of the earlier height; the
    // fixture's own is 640. The check below then shows that start-up asks the host.
    LocalHost::registerRecorder(kUtility, "getScreenHeightDp", "()I", 720);

    installPelvonServices();
    ASSERT_TRUE(PelvonUtility::initPelvonServices(nullptr, nullptr));
    PelvonUtility::appDidFinishLaunching();
    // Waits and drains alternate: each wait lets work outside the main loop finish, and the drain
    // after it runs what that work posted. The ads start only once the first drain has handled the
    // answer.
    host.remoteConfig().waitForAnswers();
    drain();
    host.ads().waitIdle();
    drain();

    EXPECT_EQ(PelvonUtility::screenHeightDp, 720);
    EXPECT_TRUE(TrackingManager::GetInstance()->IsInitialized());
    EXPECT_EQ(engine::store().getInt("launch_session"), 1) << "the launch reached tracking";
    AdManager& ads = *AdManager::GetInstance();
    EXPECT_EQ(ads.GetBannerId(), blockgame::settings::kDefaultBannerAdUnitId);
    EXPECT_EQ(ads.GetInterstitialId(), blockgame::settings::kDefaultInterstitialAdUnitId);
    const auto initBanner = hostCalls(kAds, "InitBanner");
    ASSERT_EQ(initBanner.size(), 1u) << "once per request, after the answer";
    const auto cache = hostCalls(kAds, "SetInterstitialCacheDuration");
    ASSERT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache[0].args, HostArgs{1800});
    EXPECT_EQ(ads.getPaidBannerNumberToday(), 1) << "the simulated banner's paid impression";
    // The installed services are shared by the whole process, so they are removed for the next
    // case.
    PelvonUtility::setServices(nullptr);
}

}  // namespace
}  // namespace services_test
