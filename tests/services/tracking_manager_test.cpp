/*
 * Drives a TrackingManager through its public calls and then reads back, from the recorded host
 * calls, which service received what. The fixture initialises a manager before each test, so the
 * start-up calls are already on record when a test body begins; tests that compare the whole
 * record or count starts clear it first. Screen and action names are kept by the manager and added
 * to later ad events. Attribution takes another path: callbacks on a host thread leave work that
 * takes effect only when the test drains it.
 */
#include <blockgame/build_settings.h>

#include <thread>

#include "engine/store.h"
#include "host/host_bridge.h"
#include "services_fixture.h"
#include "tracking/tracking_callbacks.h"
#include "tracking/tracking_manager.h"

namespace services_test {
namespace {

class TrackingManagerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        engine::store().setString("ip_api_my_country", "Chile");  // no lookup from tests
        manager.Initialize();
    }
    TrackingManager manager;
};

TEST(ConvertAdNetworkName, MatchesTheFirstFragmentInAnyCase) {
    struct Case {
        const char* adapter;
        const char* want;
    };
    // An empty adapter gives "UNKNOWN", and text without a known fragment comes back unchanged,
    // capitals included. "UnityFacebookBridge" holds two known fragments, so its result depends on
    // the order of the lookup table.
    const Case cases[] = {
        {"", "UNKNOWN"},
        {"com.google.ads.mediation.admob.AdMobAdapter", "Google"},
        {"com.vungle.mediation.VungleAdapter", "Vungle"},
        {"com.AppLovin.mediation.ApplovinAdapter", "Applovin"},
        {"UnityFacebookBridge", "UnityAds"},  // the earlier row wins
        {"com.facebook.ads.Adapter", "Facebook"},
        {"AdColonyAdapter", "AdColony"},
        {"IRONSOURCEAdapter", "IronSource"},
        {"criteo", "Criteo"},
        {"com.Example.MyNetwork", "com.Example.MyNetwork"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrackingManager::convertAdNetworkName(c.adapter), c.want) << c.adapter;
    }
}

TEST_F(TrackingManagerTest, InitializeStartsTheServicesWithTheirKeys) {
    const auto flurry = hostCalls(kFlurry, "init");
    const auto appsflyer = hostCalls(kAppsflyer, "init");
    ASSERT_EQ(flurry.size(), 1u);
    ASSERT_EQ(appsflyer.size(), 1u);
    EXPECT_EQ(stringArg(flurry[0]), blockgame::settings::kFlurryApiKey);
    EXPECT_EQ(stringArg(appsflyer[0]), blockgame::settings::kAppsFlyerDevKey);
    EXPECT_EQ(hostCalls(kFirebase, "init").size(), 1u);
    // Initialize() itself reports one launch, which is why the focus test has to clear the record
    // before it counts startTracking.
    EXPECT_EQ(hostCalls(kAppsflyer, "startTracking").size(), 1u);
    EXPECT_EQ(userProperties()["Version"], blockgame::settings::kAppVersionName);

    manager.Initialize();  // a second call changes nothing
    EXPECT_EQ(hostCalls(kFlurry, "init").size(), 1u);
}

TEST_F(TrackingManagerTest, GeneralEventsSkipTheSpecialService) {
    LocalHost::clearCalls();
    manager.LogEvent("a");
    manager.LogSpecialServiceEvent(TrackingServiceId::Appsflyer, "b");
    manager.LogSpecialServiceEvent(TrackingServiceId::Flurry, "x");  // Flurry is not special
    manager.LogCrashlyticsEvent("c");
    std::vector<std::string> order;
    for (const auto& call : LocalHost::calls())
        order.push_back(call.classPath + ":" + stringArg(call));
    // The whole record is compared, so an extra call or another order fails too. "a" goes to
    // Firebase before Flurry and skips AppsFlyer, while "x" and "c" must leave no host call.
    const std::vector<std::string> want = {
        std::string(kFirebase) + ":a", std::string(kFlurry) + ":a", std::string(kAppsflyer) + ":b"};
    EXPECT_EQ(order, want);
}

TEST_F(TrackingManagerTest, ParametersTravelAsJsonWithoutKindsJsonCannotCarry) {
    // Six parameters go in and five arrive, because the list is dropped. The caller's own
    // "event_name" wins over the first argument, so "renamed" arrives in place of "level_up".
    manager.LogEventWithParameters("level_up", {{"level", 3},
                                                {"ratio", 0.5},
                                                {"fast", true},
                                                {"who", "p\xc3\xa9"},
                                                {"list", engine::ValueVector{1, 2}},
                                                {"event_name", "renamed"}});
    const auto calls = hostCalls(kFlurry, "trackingEventWithParameters");
    ASSERT_EQ(calls.size(), 1u);
    const std::string text = stringArg(calls[0]);
    EXPECT_EQ(text.find("list"), std::string::npos);
    EXPECT_NE(text.find("\\u00"), std::string::npos) << "ASCII-escaped: " << text;
    EXPECT_EQ(text.find("\xc3"), std::string::npos) << text;
    const engine::ValueMap map = HostBridge::fromJsonText(text).asMap();
    EXPECT_EQ(map.at("event_name").asString(), "renamed");
    EXPECT_EQ(map.at("level").asInt(), 3);
    EXPECT_EQ(map.at("ratio").asDouble(), 0.5);
    EXPECT_EQ(map.at("fast").asBool(), true);
    EXPECT_EQ(map.size(), 5u);
}

TEST_F(TrackingManagerTest, RegainedFocusTellsAppsflyerOfTheLaunch) {
    struct Case {
        bool hasFocus;
        std::size_t wantStarts;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        LocalHost::clearCalls();
        manager.AppFocusChanged(c.hasFocus);
        EXPECT_EQ(hostCalls(kAppsflyer, "startTracking").size(), c.wantStarts) << c.hasFocus;
    }
    TrackingManager bare;  // no AppsFlyer registered
    LocalHost::clearCalls();
    bare.AppFocusChanged(true);
    EXPECT_TRUE(hostCalls(kAppsflyer, "startTracking").empty());
}

TEST_F(TrackingManagerTest, ScreenNamesAreReportedOnceAndRememberThePreviousOne) {
    manager.SetCurrentSceneName("MainMenu");
    manager.SetCurrentSceneName("MainMenu");
    manager.SetCurrentSceneName("GameScene");
    std::vector<std::string> screens, hostScenes;
    for (const auto& c : hostCalls(kFirebase, "setCurrentScreen")) screens.push_back(stringArg(c));
    for (const auto& c : hostCalls(kUtility, "setCurrentSceneName"))
        hostScenes.push_back(stringArg(c));
    // The record was not cleared, so these exact lists also show that Initialize() reports no
    // screen. The repeated "MainMenu" must reach neither Firebase nor the utility class.
    const std::vector<std::string> want = {"MainMenu", "GameScene"};
    EXPECT_EQ(screens, want);
    EXPECT_EQ(hostScenes, want);
    EXPECT_EQ(manager.getPreviousScreenName(), "MainMenu");

    manager.SetCurrentActionName("replay");
    manager.SetCurrentActionName("replay");  // actions are passed on every time
    EXPECT_EQ(hostCalls(kUtility, "setCurrentActionName").size(), 2u);
}

TEST_F(TrackingManagerTest, AdClickEventsCarryNetworkUnitAndCurrentNames) {
    manager.SetCurrentSceneName("GameScene");
    manager.SetCurrentActionName("home");
    // The current names were set before this call because the event takes them from the manager. A
    // banner event carries the screen name; an interstitial event carries the action name and no
    // screen name.
    manager.LogBannerEvent("ClickBannerAds", "com.google.ads.mediation.admob.AdMobAdapter", "u1");
    manager.LogInterstitialEvent("ClickInterstitialAds", "VungleAdapter", "u2");
    const auto banner = parameters("ClickBannerAds");
    const auto interstitial = parameters("ClickInterstitialAds");
    ASSERT_EQ(banner.size(), 1u);
    ASSERT_EQ(interstitial.size(), 1u);
    EXPECT_EQ(banner[0].at("ad_network").asString(), "Google");
    EXPECT_EQ(banner[0].at("screen_name").asString(), "GameScene");
    EXPECT_EQ(banner[0].at("admob_ad_unit").asString(), "u1");
    EXPECT_EQ(interstitial[0].at("ad_network").asString(), "Vungle");
    EXPECT_EQ(interstitial[0].at("action_name").asString(), "home");
    EXPECT_EQ(interstitial[0].count("screen_name"), 0u);
}

TEST_F(TrackingManagerTest, AttributionFromAHostThreadLogsFirstOpenOnce) {
    // The callbacks name no manager and act on the shared instance, so that one needs its own
    // Initialize() besides the fixture's.
    TrackingManager& shared = *TrackingManager::GetInstance();
    shared.Initialize();
    std::thread host([] {
        tracking::onConversionDataSuccess(true, "ads_network", "spring");
        tracking::onConversionDataSuccess(true, "organic", "none");
    });
    host.join();
    EXPECT_TRUE(parameters("FirstOpen").empty()) << "nothing before the main loop runs";
    drain();
    const auto firstOpen = parameters("FirstOpen");
    ASSERT_EQ(firstOpen.size(), 1u);
    EXPECT_EQ(firstOpen[0].at("Mediasource").asString(), "ads_network");
    // The two reports are treated differently: FirstOpen keeps the values of the first, while the
    // user properties and the store end with those of the second.
    EXPECT_EQ(userProperties()["Mediasource"], "organic");
    EXPECT_EQ(userProperties()["Campaign"], "none");
    EXPECT_EQ(engine::store().getString("Campaign"), "none");
    // The default is true, so this passes only if false was really stored; a missing key would
    // fail.
    EXPECT_FALSE(engine::store().getBool("is_first_open", true));
}

}  // namespace
}  // namespace services_test
