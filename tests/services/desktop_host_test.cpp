/*
 * Runs the service managers against the desktop host, which answers host calls from a data
 * directory and a simulated ad framework. Analytics calls become lines of JSON in a file, the
 * remote configuration is read from a file, and the advertising id is kept in one. Answers are
 * prepared away from the main thread, so tests first wait for the host (waitForAnswers or
 * waitIdle) and then drain() the main loop; the other way round, the drain could find nothing to
 * do. Building a second host on the same directory plays the part of the next start.
 */
#include <blockgame/build_settings.h>
#include <jansson.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "ads/ad_manager.h"
#include "desktop_host/desktop_host.h"
#include "engine/director.h"
#include "engine/store.h"
#include "host/host_bridge.h"
#include "log_capture.h"
#include "recording_ad_listener.h"
#include "remoteconfig/remote_config_manager.h"
#include "services_fixture.h"
#include "temp_dir.h"
#include "tracking/tracking_manager.h"

namespace services_test {
namespace {

class DesktopHostTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        LocalHost::clear();  // only the desktop host answers here
        desktop_host::AdFrameworkOptions options;
        // A short delay keeps the tests quick while loads still finish later than the call that
        // asked for them.
        options.loadDelay = std::chrono::milliseconds(1);
        host = std::make_unique<desktop_host::DesktopHost>(dir, options);
    }
    void TearDown() override {
        // The host goes before the base fixture is taken down, while what it was built on still
        // exists.
        host.reset();
        ServicesTest::TearDown();
    }
    // Parses the analytics file line by line. The caller owns the returned values and must
    // json_decref each one. A line that does not parse fails the test and is left out, so the
    // result holds no null.
    std::vector<json_t*> lines() {
        std::vector<json_t*> parsed;
        std::ifstream in(host->analytics().file());
        std::string line;
        while (std::getline(in, line)) {
            json_error_t error;
            // With no flags set, jansson refuses further text after the value, so two objects run
            // together on one line would fail here.
            json_t* json = json_loads(line.c_str(), 0, &error);
            EXPECT_NE(json, nullptr) << error.text << ": " << line;
            if (json) parsed.push_back(json);
        }
        return parsed;
    }
    std::unique_ptr<desktop_host::DesktopHost> host;
};

TEST_F(DesktopHostTest, AnalyticsLinesAreJsonWithTheFourMembers) {
    engine::store().setString("ip_api_my_country", "Chile");
    TrackingManager manager;
    manager.Initialize();
    manager.LogEventWithParameters("level_up", {{"level", 4}});
    manager.SetCurrentSceneName("MainMenu");
    manager.LogSpecialServiceEvent(TrackingServiceId::Appsflyer, "show_ad");

    const auto parsed = lines();
    // A lower bound, because starting the manager writes lines of its own besides those of the
    // three calls above.
    ASSERT_GE(parsed.size(), 6u);
    // Without this flag the checks inside the condition below would pass unnoticed if no line ever
    // matched it.
    bool sawParameters = false;
    for (json_t* line : parsed) {
        EXPECT_EQ(json_object_size(line), 4u);
        EXPECT_TRUE(json_is_number(json_object_get(line, "time")));
        EXPECT_TRUE(json_is_string(json_object_get(line, "class")));
        EXPECT_TRUE(json_is_string(json_object_get(line, "method")));
        // json_object_get and json_array_get lend their results, so releasing the line at the end
        // of the loop is enough; neither args nor map may be used after that.
        json_t* args = json_object_get(line, "args");
        ASSERT_TRUE(json_is_array(args));
        const std::string method = json_string_value(json_object_get(line, "method"));
        if (method == "trackingEventWithParameters" &&
            std::string(json_string_value(json_object_get(line, "class"))) == kFlurry) {
            json_t* map = json_array_get(args, 0);
            ASSERT_TRUE(json_is_object(map)) << "parameter maps are parsed back";
            EXPECT_STREQ(json_string_value(json_object_get(map, "event_name")), "level_up");
            EXPECT_EQ(json_integer_value(json_object_get(map, "level")), 4);
            sawParameters = true;
        }
        json_decref(line);
    }
    EXPECT_TRUE(sawParameters);

    // Reads the file again as plain text, because a key must not appear anywhere in it, whatever
    // the member. Finding the screen call at the end also shows that there was text to search.
    std::ifstream in(host->analytics().file());
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_EQ(all.str().find(blockgame::settings::kFlurryApiKey), std::string::npos);
    EXPECT_EQ(all.str().find(blockgame::settings::kAppsFlyerDevKey), std::string::npos);
    EXPECT_NE(all.str().find("\"setCurrentScreen\""), std::string::npos);
}

TEST_F(DesktopHostTest, RemoteConfigComesFromTheFileOrFails) {
    RemoteConfigManager manager;
    std::vector<std::string> banners;
    // Collects the banner id of each answer. The handler is called for a failure too, with the
    // default ids, so the size of the list counts the answers handed on.
    manager.SetAdUnitHandler(
        [&](const std::string& banner, const std::string&) { banners.push_back(banner); });
    manager.Initialize(nullptr);

    manager.LoadRemoteConfig(false);
    host->remoteConfig().waitForAnswers();
    drain();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0], blockgame::settings::kDefaultBannerAdUnitId) << "no file: failure";
    EXPECT_FALSE(engine::store().getBool("is_first_config_loaded"));
    EXPECT_NE(host->remoteConfig().lastRequest().find("\"interstitial_refresh_rate\":3"),
              std::string::npos);

    // The temporary stream is destroyed at the end of this statement, which closes the file, so
    // the text is complete before the load below reads it.
    std::ofstream(host->remoteConfig().file())
        << R"({"admob_banner_id_android": "ca-app-pub-5555555555555555/6666666666",
              "interstitial_refresh_rate": 60})";
    manager.LoadRemoteConfig(false);
    host->remoteConfig().waitForAnswers();
    drain();
    // The list still holds the default from the failed load, so the id from the file is the second
    // entry.
    ASSERT_EQ(banners.size(), 2u);
    EXPECT_EQ(banners[1], "ca-app-pub-5555555555555555/6666666666");
    EXPECT_TRUE(engine::store().getBool("is_first_config_loaded"));
    EXPECT_EQ(engine::store().getInt("interstitial_refresh_rate"), 60);
}

// A configuration file that cannot be taken as it is: nothing of it reaches the settings, and the
// log says what is wrong with which file.
struct BadConfigFile {
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::function<void(const std::filesystem::path& file)> write;
    const char* logged;  // a part of the log line
    bool failsAtOnce;    // answered as a failure (defaults) rather than dropped
};

// GoogleTest finds this by argument type and prints the case's name with a failure; otherwise it
// would print the bytes of the struct.
void PrintTo(const BadConfigFile& c, std::ostream* out) {
    *out << c.name;
}

// The closing brace is left off on purpose, so that a case can add members or end the object
// itself.
const std::string kOtherBanner =
    R"({"admob_banner_id_android": "ca-app-pub-5555555555555555/6666666666")";

class DesktopHostBadConfig : public DesktopHostTest,
                             public ::testing::WithParamInterface<BadConfigFile> {};

TEST_P(DesktopHostBadConfig, IsLoggedAndLeavesTheDefaults) {
    const BadConfigFile& c = GetParam();
    RemoteConfigManager manager;
    std::vector<std::string> banners;
    manager.SetAdUnitHandler(
        [&](const std::string& banner, const std::string&) { banners.push_back(banner); });
    manager.Initialize(nullptr);
    c.write(host->remoteConfig().file());

    // Capturing starts after Initialize, so the lines searched come from the load.
    test_support::LogCapture log;
    manager.LoadRemoteConfig(false);
    host->remoteConfig().waitForAnswers();
    drain();
    EXPECT_TRUE(log.contains(c.logged)) << ::testing::PrintToString(log.lines());
    EXPECT_FALSE(engine::store().getBool("is_first_config_loaded"));
    // A failure answered at once still gives the handler the default id. A dropped answer does not
    // call the handler at all.
    if (c.failsAtOnce) {
        ASSERT_EQ(banners.size(), 1u);
        EXPECT_EQ(banners[0], blockgame::settings::kDefaultBannerAdUnitId);
    } else {
        EXPECT_TRUE(banners.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DesktopHostBadConfig,
    ::testing::Values(BadConfigFile{"LargerThanTheCap",
                                    [](const std::filesystem::path& file) {
                                        // The padding alone is 1 << 20 = 1048576 bytes, exactly 1
                                        // MiB, and the text around it takes the file over the cap.
                                        // The JSON is complete, so size is the one reason to
                                        // refuse it.
                                        std::ofstream(file) << kOtherBanner << R"(, "padding": ")"
                                                            << std::string(1 << 20, 'x') << "\"}";
                                    },
                                    "remote_config.json is larger than 1 MiB", true},
                      BadConfigFile{"Unreadable",
                                    [](const std::filesystem::path& file) {
                                        // A directory under the file's name exists but cannot be
                                        // read as a file, and unlike a change of permissions this
                                        // also works for a privileged user.
                                        std::filesystem::create_directory(file);
                                    },
                                    "remote_config.json cannot be read", true},
                      // Text after a NUL byte is part of the file: the whole is no JSON text.
                      BadConfigFile{"NulByte",
                                    [](const std::filesystem::path& file) {
                                        // The part before the NUL is a complete object, so a
                                        // reader that stopped there would accept it and take over
                                        // the other banner id. The NUL is streamed as a single
                                        // char because inside a string literal it would end the
                                        // text.
                                        std::ofstream(file, std::ios::binary)
                                            << kOtherBanner << "}" << '\0' << "garbage";
                                    },
                                    "error: on line 1:", false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DesktopHostTest, AdvertisingIdIsMadeOnceAndKeptInTheDataDirectory) {
    // Asks the way the game does, through the bridge. Both class paths used below must lead to the
    // same id.
    auto askHost = [](const char* classPath) {
        return HostBridge::jniCommonStringCall("getAdvertisingID", classPath);
    };
    const std::string id = host->advertisingId().id();
    EXPECT_TRUE(desktop_host::AdvertisingId::isWellFormed(id)) << id;
    EXPECT_EQ(askHost("com/pelvon/utility/BRXHelper"), id);
    EXPECT_EQ(askHost(kUtility), id);

    // The next start finds it; another installation makes its own.
    host.reset();
    host = std::make_unique<desktop_host::DesktopHost>(dir);
    EXPECT_EQ(host->advertisingId().id(), id);
    test_support::TempDir other;
    EXPECT_NE(desktop_host::AdvertisingId(other.path()).id(), id);

    // A file that holds no identifier is set aside, not lost, and a new one is made.
    host.reset();
    // The host was released first, so the next one has to read the id from the file again. Opening
    // the stream empties the file before the new text goes in.
    std::ofstream(dir / "advertising_id") << "not an id";
    test_support::LogCapture log;
    host = std::make_unique<desktop_host::DesktopHost>(dir);
    EXPECT_TRUE(desktop_host::AdvertisingId::isWellFormed(host->advertisingId().id()));
    EXPECT_TRUE(log.contains("holds no identifier")) << ::testing::PrintToString(log.lines());
    // The old content must be found unchanged under the new name.
    std::ifstream aside(dir / "advertising_id.damaged");
    std::string kept;
    std::getline(aside, kept);
    EXPECT_EQ(kept, "not an id");
}

TEST_F(DesktopHostTest, BannerLoadsShowsAndReportsItsHeight) {
    AdManager manager;
    manager.Initialize(nullptr);
    // With a design height of 960 the banner's 50 dp become 50 * 960 / 480 = 100 design units.
    engine::director().setDesignSize({640, 960});
    manager.ShowBanner();
    manager.InitBanner("", kBannerPositionBottom);
    host->ads().waitIdle();
    drain();
    EXPECT_TRUE(host->ads().bannerVisible());
    // 50 dp of the 480 dp that the screen has until the host's utility reports otherwise.
    EXPECT_EQ(manager.GetBannerMaxY(), 100);
    EXPECT_EQ(manager.getPaidBannerNumberToday(), 1) << "every loaded banner is a paid one";
    // Hiding takes effect within the call, so no drain is needed before looking.
    manager.AppEnterBackground();
    EXPECT_FALSE(host->ads().bannerVisible());
    engine::director().setDesignSize({640, 1136});
}

// Without fill, as the desktop runs unless told --test-ads: every load fails with "no fill"
// through the failure paths, nothing is shown and nothing is paid for.
TEST_F(DesktopHostTest, WithoutFillEveryLoadFailsAndNothingShows) {
    // Assigning the new host directly would build it while the old one was still alive; releasing
    // first keeps the two from overlapping.
    host.reset();
    desktop_host::AdFrameworkOptions options;
    options.loadDelay = std::chrono::milliseconds(1);
    options.fill = false;
    host = std::make_unique<desktop_host::DesktopHost>(dir, options);
    // Declared before the manager and so destroyed after it, which keeps the manager's pointer to
    // the listener valid.
    RecordingAdListener listener;
    AdManager manager;
    manager.Initialize(&listener);
    manager.ShowBanner();
    manager.InitBanner("", kBannerPositionBottom);
    manager.InitInterstitial("");
    manager.LoadInterstitial();
    manager.LoadLaunchAd("in-house");
    host->ads().waitIdle();
    drain();

    std::vector<std::string> events;
    for (const auto& e : listener.seen()) events.push_back(e.event + " " + e.text);
    // Three loads fail but two events arrive: the failed launch ad is not reported to the
    // listener.
    EXPECT_EQ(events, (std::vector<std::string>{"BannerFailedLoaded no fill",
                                                "InterstitialFailedLoaded no fill"}));
    EXPECT_EQ(manager.GetBannerMaxY(), -1);
    EXPECT_FALSE(manager.IsInterstitialLoaded());
    EXPECT_FALSE(manager.IsLaunchAdLoaded());
    EXPECT_EQ(manager.getPaidBannerNumberToday(), 0);
    // The game goes on at once, and no card opens.
    int ran = 0;
    // Nothing is loaded, so the callback runs inside this call, and no close report or drain is
    // needed.
    manager.ShowInterstitial([&ran] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(host->ads().interstitialShowing());
}

}  // namespace
}  // namespace services_test
