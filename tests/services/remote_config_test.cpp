#include <blockgame/build_settings.h>

#include <thread>

#include "engine/store.h"
#include "host/host_bridge.h"
#include "host/pelvon_utility.h"
#include "log_capture.h"
#include "remoteconfig/firebase_remote_config.h"
#include "remoteconfig/remote_config_manager.h"
#include "services_fixture.h"
#include "stand_in_services.h"

namespace services_test {
namespace {

constexpr const char* kHelper = "com/pelvon/utility/FirebaseRemoteConfigHelper";
const std::string kDefaultBanner = blockgame::settings::kDefaultBannerAdUnitId;
const std::string kDefaultInterstitial = blockgame::settings::kDefaultInterstitialAdUnitId;

// The values differ from the built-in ones, so a case can tell a stored answer from the defaults:
// the padding offsets are 4 and 6 here against 10 and 10 there. The cache duration of 600 lies
// below the floor of 1800.
const char* kFullAnswer = R"({
  "admob_banner_id_android": "ca-app-pub-1111111111111111/2222222222",
  "admob_interstitial_id_android": "ca-app-pub-1111111111111111/3333333333",
  "banner_format": "smart", "use_padding_banner": false,
  "padding_banner_x_value": 4, "padding_banner_y_value": 6,
  "days_to_show_adaptive_banner": 5, "adaptive_banner_width": 320,
  "show_interstitial_after_minimized": true, "interstitial_refresh_rate": 45,
  "interstitial_refresh_rate_no_wifi": 90, "interstitial_max_cache_duration": 600})";

class RemoteConfigTest : public ServicesTest {
protected:
    // The order counts: the base class sets the clock that storeJoinDate reads, the init recorder
    // must exist before Initialize calls it, and Initialize reports an error when no ad unit
    // handler is set by then.
    void SetUp() override {
        ServicesTest::SetUp();
        // Makes the current moment day 0, from which days_to_show_adaptive_banner is counted.
        storeJoinDate();
        LocalHost::registerRecorder(kHelper, "init", "()V");
        LocalHost::registerRecorder(kHelper, "setRemoteDataMap", "(Ljava/lang/String;)V");
        LocalHost::registerRecorder(kHelper, "requestFirebaseRemote", "(Z)V");
        manager.SetAdUnitHandler([this](const std::string& banner, const std::string& inters) {
            adUnits.push_back({banner, inters});
        });
        services.onSetInterstitialCacheDuration = [this](int s) { cacheDuration = s; };
        PelvonUtility::setServices(&services);
        manager.Initialize(nullptr);
    }
    void TearDown() override {
        // PelvonUtility was given the address of a member of this fixture, so the pointer is
        // cleared before that member is destroyed.
        PelvonUtility::setServices(nullptr);
        ServicesTest::TearDown();
    }
    // One request, answered from a host thread, then the main loop runs.
    void requestAndAnswer(const char* answer) {
        manager.LoadRemoteConfig(false);
        std::thread host([answer] {
            // A null pointer picks the failure callback; any text, even a malformed one, goes in
            // as a success.
            if (answer) {
                remoteconfig::onReceiveRemoteDataSuccess(false, answer);
            } else {
                remoteconfig::onReceiveRemoteDataFailed();
            }
        });
        // Join before draining: the answer must have posted its work before the frames run, or the
        // checks could come too early.
        host.join();
        drain();
    }
    RemoteConfigManager manager;
    StandInServices services;
    std::vector<std::pair<std::string, std::string>> adUnits;
    // Stays at -1 until the service is called, which no real duration can be mistaken for.
    int cacheDuration = -1;
};

TEST_F(RemoteConfigTest, TheRequestNamesEveryKeyWithItsType) {
    // Names one key that the manager requests anyway and one that it does not, so the case shows
    // both the merge and which type wins.
    struct Extra : RemoteConfigListener {
        std::map<std::string, int> GetExtraRemoteConfigKeys() override {
            return {{"banner_format", 3}, {"extra_key", 4}};
        }
        void OnRemoteConfigResult(bool success, bool, const engine::ValueMap&) override {
            results.push_back(success);
        }
        std::vector<bool> results;
    } listener;
    manager.SetCustomListener(&listener);
    requestAndAnswer(nullptr);
    const auto maps = hostCalls(kHelper, "setRemoteDataMap");
    ASSERT_EQ(maps.size(), 1u);
    const engine::ValueMap request = HostBridge::fromJsonText(stringArg(maps[0])).asMap();
    // Only extra_key adds an entry to the manager's own 12; banner_format replaces one, which
    // gives 13.
    EXPECT_EQ(request.size(), 13u);
    // The map sends each key's type as a number: an ad unit id goes out as 1, a flag as 4, a
    // duration as 3.
    EXPECT_EQ(request.at("admob_banner_id_android"), engine::Value(1));
    EXPECT_EQ(request.at("use_padding_banner"), engine::Value(4));
    EXPECT_EQ(request.at("interstitial_max_cache_duration"), engine::Value(3));
    EXPECT_EQ(request.at("banner_format"), engine::Value(3)) << "the listener's type wins";
    EXPECT_EQ(request.at("extra_key"), engine::Value(4));
    const auto requests = hostCalls(kHelper, "requestFirebaseRemote");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].args, HostArgs{false});
    // The failure is passed on to the custom listener too, once and with success set to false.
    EXPECT_EQ(listener.results, std::vector<bool>{false});
    EXPECT_EQ(hostCalls(kHelper, "init").size(), 1u);
}

// With nothing stored, a failed request writes the built-in values to the store and hands the
// built-in ids to the handler, while is_first_config_loaded still reads false.
TEST_F(RemoteConfigTest, FirstRunOfflineUsesTheBuiltInValues) {
    requestAndAnswer(nullptr);
    engine::KeyValueStore& store = engine::store();
    EXPECT_EQ(store.getString("admob_banner_id_android"), kDefaultBanner);
    EXPECT_EQ(store.getString("admob_interstitial_id_android"), kDefaultInterstitial);
    EXPECT_TRUE(store.getBool("use_padding_banner"));
    EXPECT_EQ(store.getInt("padding_banner_x_value"), 10);
    EXPECT_EQ(store.getInt("padding_banner_y_value"), 10);
    EXPECT_FALSE(store.getBool("is_first_config_loaded"));
    // The fallback of true makes this prove a stored false, since a missing key would read as
    // true. The other checks that pass true work the same way.
    EXPECT_FALSE(store.getBool("use_adaptive_banner", true));
    ASSERT_EQ(adUnits.size(), 1u);
    EXPECT_EQ(adUnits[0], std::make_pair(kDefaultBanner, kDefaultInterstitial));
    EXPECT_EQ(cacheDuration, 7200);
}

TEST_F(RemoteConfigTest, FirstRunOnlineStoresTheAnswer) {
    requestAndAnswer(kFullAnswer);
    engine::KeyValueStore& store = engine::store();
    EXPECT_TRUE(store.getBool("is_first_config_loaded"));
    EXPECT_FALSE(store.getBool("use_padding_banner", true));
    EXPECT_EQ(store.getInt("padding_banner_y_value"), 6);
    EXPECT_EQ(store.getInt("adaptive_banner_width"), 320);
    EXPECT_TRUE(store.getBool("show_interstitial_after_minimized"));
    EXPECT_EQ(store.getInt("interstitial_refresh_rate_no_wifi"), 90);
    // The answer does carry banner_format, so its absence shows that the manager does not store
    // this key.
    EXPECT_FALSE(store.has("banner_format"));
    EXPECT_FALSE(store.getBool("use_adaptive_banner", true)) << "day 0 of 5";
    ASSERT_EQ(adUnits.size(), 1u);
    EXPECT_EQ(adUnits[0].first, "ca-app-pub-1111111111111111/2222222222");
    EXPECT_EQ(adUnits[0].second, "ca-app-pub-1111111111111111/3333333333");
    EXPECT_EQ(cacheDuration, 1800) << "600 s is raised to the floor";
    EXPECT_EQ(PelvonUtility::interstitialRefreshRate, 45);
}

// The first request has stored a full answer, so the failure after it hands out the stored ids
// again instead of falling back: the x padding stays 4 and does not become 10.
TEST_F(RemoteConfigTest, ALaterOfflineRunKeepsTheStoredAnswer) {
    requestAndAnswer(kFullAnswer);
    requestAndAnswer(nullptr);
    EXPECT_EQ(engine::store().getString("admob_banner_id_android"),
              "ca-app-pub-1111111111111111/2222222222");
    EXPECT_EQ(engine::store().getInt("padding_banner_x_value"), 4) << "no defaults written";
    ASSERT_EQ(adUnits.size(), 2u);
    EXPECT_EQ(adUnits[1], adUnits[0]);
}

// The second answer holds just two keys. Its empty id must not replace the stored one, 0 days is
// already reached on day 0, and the flag that it leaves out drops from true to false.
TEST_F(RemoteConfigTest, AnEmptyIdKeepsThePreviousOneAndDayZeroAdaptiveIsAtOnce) {
    requestAndAnswer(kFullAnswer);
    requestAndAnswer(R"({"admob_banner_id_android": "", "days_to_show_adaptive_banner": 0})");
    EXPECT_EQ(engine::store().getString("admob_banner_id_android"),
              "ca-app-pub-1111111111111111/2222222222");
    EXPECT_TRUE(engine::store().getBool("use_adaptive_banner"));
    EXPECT_FALSE(engine::store().getBool("show_interstitial_after_minimized", true))
        << "missing keys are stored as false or 0";
}

// Both answers arrive before the main loop runs, but there was one request. The first answer
// settles it, so the handler runs once and the id "other" must not show up.
TEST_F(RemoteConfigTest, OnlyTheFirstOfTwoAnswersIsApplied) {
    manager.LoadRemoteConfig(false);
    std::thread host([] {
        remoteconfig::onReceiveRemoteDataSuccess(false, kFullAnswer);
        remoteconfig::onReceiveRemoteDataSuccess(false, R"({"admob_banner_id_android": "other"})");
    });
    host.join();
    drain();
    ASSERT_EQ(adUnits.size(), 1u);
    EXPECT_EQ(adUnits[0].first, "ca-app-pub-1111111111111111/2222222222");
}

// Null text and malformed JSON leave the request open and the handler uncalled, whereas
// well-formed JSON of the wrong kind ends the request as a failure.
TEST_F(RemoteConfigTest, BadAnswersAreDroppedOrTakenAsFailure) {
    test_support::LogCapture log;
    manager.LoadRemoteConfig(false);
    std::thread host([] {
        remoteconfig::onReceiveRemoteDataSuccess(false, nullptr);
        remoteconfig::onReceiveRemoteDataSuccess(false, "{not json");
    });
    host.join();
    drain();
    const auto lines = log.lines();
    EXPECT_TRUE(adUnits.empty()) << "dropped: the request still waits";
    ASSERT_FALSE(lines.empty());
    // The malformed text is delivered after the null one, so its parse error is the last line
    // logged.
    EXPECT_NE(lines.back().find("error: on line 1:"), std::string::npos) << lines.back();

    // Valid JSON that is no object: a failure, so the ads still start on the defaults.
    for (const char* answer : {"[1, 2]", "42", "\"ids\"", "null"}) {
        // Emptied for each answer so that the size counts this round's handler calls alone. In the
        // first round the request from above is still open, yet one answer must lead to exactly
        // one call.
        adUnits.clear();
        manager.LoadRemoteConfig(false);
        std::thread late([answer] { remoteconfig::onReceiveRemoteDataSuccess(true, answer); });
        late.join();
        drain();
        ASSERT_EQ(adUnits.size(), 1u) << answer;
        EXPECT_EQ(adUnits[0].first, kDefaultBanner) << answer;
        EXPECT_FALSE(engine::store().getBool("is_first_config_loaded")) << answer;
    }
}

// Runs on ServicesTest because the SetUp of RemoteConfigTest already sets a handler, which would
// keep the message from appearing.
TEST_F(ServicesTest, RemoteConfigWithoutAnAdUnitHandlerIsReportedAtInitialize) {
    LocalHost::registerRecorder(kHelper, "init", "()V");
    test_support::LogCapture log;
    RemoteConfigManager bare;
    bare.Initialize(nullptr);
    EXPECT_TRUE(log.contains("remote config: no ad unit handler set"));
    EXPECT_TRUE(log.contains("call SetAdUnitHandler()"));

    // Without this, the messages of the first manager would fail the check on the second.
    log.clear();
    RemoteConfigManager wired;
    wired.SetAdUnitHandler([](const std::string&, const std::string&) {});
    wired.Initialize(nullptr);
    EXPECT_FALSE(log.contains("remote config:"));
}

}  // namespace
}  // namespace services_test
