// What the analytics helpers of the desktop host receive over five games, with and without a
// remote configuration file in the data directory.
#include <gtest/gtest.h>
#include <jansson.h>

#include <blockgame/build_settings.h>

#include <fstream>
#include <map>
#include <set>

#include "program_runner.h"

namespace {

// Plays whole games in a separate headless process and judges them by the analytics.jsonl it
// leaves in the data folder. playGames starts the program, waits for its end and hands the file to
// readAnalytics, which boils the recorded calls down to sets of names and a count per Firebase
// event. The tests differ in the remote configuration they write before the start and in whether
// test ads are on.
constexpr const char* kFirebase = "com/pelvon/utility/FirebaseAnalyticsHelper";
constexpr const char* kRemoteInterstitial = "ca-app-pub-3940256099942544/4411468910";

struct Analytics {
    std::set<std::string> screens;
    std::set<std::string> userProperties;
    std::map<std::string, int> events;        // Firebase events by name
    std::set<std::string> anyServiceEvents;   // events any of the three services got
    std::set<std::string> interstitialUnits;  // units of the interstitial paid-value events
    int lines = 0;
};

// Also takes the null that jansson returns for a missing key or index, so an absent field reads as
// "" and readAnalytics needs no checks of its own.
std::string text(json_t* value) {
    return json_is_string(value) ? json_string_value(value) : "";
}

Analytics readAnalytics(const std::filesystem::path& file) {
    Analytics a;
    // A missing file gives no lines and an empty result, which the callers' checks on events then
    // report.
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        json_t* root = json_loads(line.c_str(), 0, nullptr);
        EXPECT_NE(root, nullptr) << "not JSON: " << line;
        // The bad line has already failed the test; skipping it lets the rest still be read.
        if (!root) continue;
        ++a.lines;
        const std::string cls = text(json_object_get(root, "class"));
        const std::string method = text(json_object_get(root, "method"));
        // Borrowed, like all values taken out of `root`: they live until the json_decref below,
        // and text() copies what is kept.
        json_t* args = json_object_get(root, "args");
        json_t* first = json_array_get(args, 0);
        // Looked at before the class is, so an event sent to any one of the helpers counts.
        if (method == "trackingEvent") a.anyServiceEvents.insert(text(first));
        if (cls == kFirebase) {
            if (method == "setCurrentScreen") a.screens.insert(text(first));
            if (method == "setUserProperty") a.userProperties.insert(text(first));
            if (method == "trackingEvent") ++a.events[text(first)];
            if (method == "trackingEventWithParameters" && json_is_object(first)) {
                // Events with parameters carry their name inside the object; both forms add to the
                // same counter.
                ++a.events[text(json_object_get(first, "event_name"))];
                if (text(json_object_get(first, "ad_format")) == "interstitial") {
                    a.interstitialUnits.insert(text(json_object_get(first, "admob_ad_unit")));
                }
            }
        }
        json_decref(root);
    }
    return a;
}

Analytics playGames(const TempDir& data, int count, bool testAds) {
    std::vector<std::string> args{"--headless", "--autoplay", std::to_string(count), "--seed", "2",
                                  "--quiet",    "--data-dir", data.path().string()};
    if (testAds) args.push_back("--test-ads");
    ProgramRunner run(args);
    // Waits for the program to exit, so the file is complete when it is read.
    EXPECT_EQ(run.wait(std::chrono::seconds(120)), 0);
    int games = 0;
    // rfind from position 0 matches only at the start of the line; each match adds 1.
    for (const std::string& line : run.lines()) games += line.rfind("game ", 0) == 0;
    EXPECT_EQ(games, count);
    return readAnalytics(data.path() / "analytics.jsonl");
}

Analytics playFiveGames(const TempDir& data) {
    return playGames(data, 5, true);
}

void expectSessionOfFiveGames(const Analytics& a) {
    for (const char* screen : {"Main_Menu", "Gameplay", "Game_Over"}) {
        EXPECT_TRUE(a.screens.count(screen)) << screen;
    }
    // at() throws on a missing key, so an event that never came is compared as 0 and fails
    // normally.
    EXPECT_EQ(a.events.count("Game_Over") ? a.events.at("Game_Over") : 0, 5);
    for (const char* property : {"Version", "JoinDate", "RetainedDays", "Device", "Country"}) {
        EXPECT_TRUE(a.userProperties.count(property)) << property;
    }
    EXPECT_TRUE(a.anyServiceEvents.count("show_interstitial")) << "no interstitial was shown";
    EXPECT_FALSE(a.interstitialUnits.empty()) << "no interstitial paid value was logged";
}

}  // namespace

TEST(AnalyticsTest, FiveGamesWithARemoteConfigurationUseItsInterstitialUnit) {
    TempDir data;
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before the program starts.
    std::ofstream(data.path() / "remote_config.json")
        << R"({"admob_interstitial_id_android":")" << kRemoteInterstitial
        << R"(","interstitial_refresh_rate":40})";
    const Analytics a = playFiveGames(data);
    expectSessionOfFiveGames(a);
    // Equality of the whole set: a single paid interstitial from the built-in unit would fail it.
    EXPECT_EQ(a.interstitialUnits, std::set<std::string>{kRemoteInterstitial});
}

TEST(AnalyticsTest, FiveGamesWithoutARemoteConfigurationKeepTheBuiltInUnit) {
    TempDir data;
    const Analytics a = playFiveGames(data);
    expectSessionOfFiveGames(a);
    EXPECT_EQ(a.interstitialUnits,
              std::set<std::string>{blockgame::settings::kDefaultInterstitialAdUnitId});
}

// Without --test-ads the desktop gets no ad fill: the games run through, no ad is shown and no
// impression is paid for.
TEST(AnalyticsTest, WithoutTestAdsNoAdIsShownOrPaid) {
    TempDir data;
    // Names no interstitial unit and leaves the missing ads to the absent --test-ads flag.
    std::ofstream(data.path() / "remote_config.json") << R"({"interstitial_refresh_rate":1})";
    const Analytics a = playGames(data, 3, false);
    EXPECT_EQ(a.events.count("Game_Over") ? a.events.at("Game_Over") : 0, 3);
    EXPECT_FALSE(a.anyServiceEvents.count("show_interstitial"));
    EXPECT_TRUE(a.interstitialUnits.empty());
}
