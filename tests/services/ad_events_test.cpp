/*
 * Fires the ad callbacks from a separate thread, as the host does, and checks what comes out on
 * the main loop: tracked events, stored counters and the entries the listener saw. A test sets the
 * day, the network state or the stored counts first, clears the recorded calls, fires a callback
 * and then compares. The recorded calls and stored values last through a test, so the table-driven
 * tests reset what the next row would otherwise inherit.
 */
#include <thread>

#include "ads/ad_manager.h"
#include "ads/admob_callbacks.h"
#include "engine/store.h"
#include "host/pelvon_utility.h"
#include "listened_ad_test.h"
#include "tracking/tracking_manager.h"

namespace services_test {
namespace {

class AdEventsTest : public ListenedAdTest {
protected:
    void TearDown() override {
        // The flag is static and would otherwise carry over into the next test.
        PelvonUtility::isActive = false;
        ServicesTest::TearDown();
    }
    // Runs `events` on a host thread, then lets the main loop catch up.
    template <typename F>
    static void fromHost(F events) {
        std::thread host(events);
        // The join comes before the drain, so whatever the callbacks queued is already there when
        // the main loop runs. It also lets the callers' lambdas capture locals by reference.
        host.join();
        drain();
    }
};

TEST_F(AdEventsTest, PaidCountersRestartEachDay) {
    struct Step {
        int day;
        const char* format;
        int wantNumber;
        int wantBanners, wantInterstitials;
    };
    // Each format has its own count, and a new day clears both. Day 0 ends with 3 banners and 1
    // interstitial; the first event of day 1 is an interstitial, which leaves 0 and 1. Day 3
    // follows a day without events and starts over with 1 and 0.
    const Step steps[] = {{0, "banner", 1, 1, 0},       {0, "banner", 2, 2, 0},
                          {0, "interstitial", 1, 2, 1}, {0, "banner", 3, 3, 1},
                          {1, "interstitial", 1, 0, 1}, {1, "banner", 1, 1, 1},
                          {3, "banner", 1, 1, 0}};
    for (const Step& s : steps) {
        goToDay(s.day);
        LocalHost::clearCalls();
        // Held as a string so that the comparison below is on the text and not on pointers.
        const std::string format = s.format;
        fromHost([&] {
            if (format == "banner") {
                ads::onBannerValue(0.25f, 1, "EUR", "unit-b", "AdMobAdapter");
            } else {
                ads::onInterstitialValue(0.25f, 1, "EUR", "unit-i", "AdMobAdapter");
            }
        });
        const auto logged = parameters("pelvon_ad_value");
        // A fatal check, because the lines below index the first entry.
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].at("ad_format").asString(), format);
        EXPECT_EQ(logged[0].at("ad_number").asInt(), s.wantNumber) << format << " day " << s.day;
        EXPECT_EQ(manager.getPaidBannerNumberToday(), s.wantBanners);
        EXPECT_EQ(manager.getPaidInterstitialNumberToday(), s.wantInterstitials);
        // The counters are stored together with their day, which is what lets a later start tell
        // whether they are stale.
        EXPECT_EQ(engine::store().getInt("last_open_date"), s.day);
        EXPECT_EQ(engine::store().getInt("paid_banner_number_today"), s.wantBanners);
        EXPECT_EQ(engine::store().getInt("paid_interstitial_number_today"), s.wantInterstitials);
    }
}

TEST_F(AdEventsTest, ThePaidValueEventCarriesEveryParameter) {
    fromHost([] { ads::onInterstitialValue(0.5f, 2, "JPY", "unit-i", "com.x.VungleAdapter"); });
    const auto logged = parameters("pelvon_ad_value");
    ASSERT_EQ(logged.size(), 1u);
    const engine::ValueMap& p = logged[0];
    // The value and the currency each go out under two names. 0.5 is exact in binary, so the float
    // passed in equals the double expected here.
    EXPECT_EQ(p.at("admob_estimated_value"), engine::Value(0.5));
    EXPECT_EQ(p.at("value"), engine::Value(0.5));
    EXPECT_EQ(p.at("admob_value_currency").asString(), "JPY");
    EXPECT_EQ(p.at("currency").asString(), "JPY");
    EXPECT_EQ(p.at("admob_precision_type"), engine::Value(2));
    EXPECT_EQ(p.at("admob_ad_unit").asString(), "unit-i");
    EXPECT_EQ(p.at("mediation_adapter_classname").asString(), "com.x.VungleAdapter");
    // Seven parameters are checked above; the other two are ad_format and ad_number, which the
    // daily counter test covers. The exact size catches an added parameter as well as a lost one.
    EXPECT_EQ(p.size(), 10u);  // nine parameters and the event name
    ASSERT_EQ(listener.seen().size(), 1u);
    EXPECT_EQ(listener.seen()[0].event, "InterstitialValue");
}

TEST_F(AdEventsTest, CountersStoredOnAnEarlierDayAreDroppedAtStart) {
    engine::store().setInt("last_open_date", 0);
    engine::store().setInt("paid_banner_number_today", 7);
    engine::store().setInt("paid_interstitial_number_today", 4);
    struct Case {
        int day;
        int wantBanners;
    };
    // Day 0 matches the stored date and keeps the 7 banners; day 2 is later and starts from 0.
    for (const Case c : {Case{0, 7}, Case{2, 0}}) {
        goToDay(c.day);
        // A second manager plays the part of a restart: it has to take its counts from the store
        // in Initialize, after the values above were written.
        AdManager fresh;
        fresh.Initialize(nullptr);
        EXPECT_EQ(fresh.getPaidBannerNumberToday(), c.wantBanners) << "day " << c.day;
    }
}

TEST_F(AdEventsTest, FailedLoadsAreLoggedOnlyWhenTheyMatterAndCutTo99Bytes) {
    const std::string long150(150, 'e');
    // 98 ASCII bytes, then a two-byte letter across the 99-byte limit.
    const std::string utf8 = std::string(98, 'u') + "\xc3\xa9" + "tail";
    struct Case {
        bool active, online;
        int code;
        std::string message;
        bool logged;
        std::string want;  // what the listener (and the event) gets
    };
    // A failure is logged when the app is active and online and the code is neither 2 nor -1001.
    // The logged message is cut to 99 bytes without splitting a letter: in the third row the
    // two-byte letter takes bytes 99 and 100, so it is dropped whole and 98 bytes remain. A
    // failure that is not logged reaches the listener uncut, all 150 bytes.
    const std::vector<Case> cases = {
        {true, true, 3, long150, true, long150.substr(0, 99)},
        {true, true, 0, "short message here!!", true, "short message here!!"},
        {true, true, 3, utf8, true, std::string(98, 'u')},
        {true, true, 2, long150, false, long150},
        {true, true, -1001, long150, false, long150},
        {true, false, 3, long150, false, long150},
        {false, true, 3, long150, false, long150},
    };
    for (const bool banner : {true, false}) {
        for (const Case& c : cases) {
            PelvonUtility::isActive = c.active;
            setOnline(c.online);
            LocalHost::clearCalls();
            // The listener keeps its entries between rows, and the check below expects exactly
            // one.
            listener.entries.clear();
            fromHost([&] {
                if (banner) {
                    ads::onBannerFailedLoaded("unit-f", c.code, c.message);
                } else {
                    ads::onInterstitialFailedLoaded("unit-f", c.code, c.message);
                }
            });
            const auto logged = parameters(banner ? "LoadBannerFailed" : "LoadInterstitialFailed");
            ASSERT_EQ(logged.size(), c.logged ? 1u : 0u) << "code " << c.code;
            if (c.logged) {
                EXPECT_EQ(logged[0].at("error_message").asString(), c.want);
                EXPECT_EQ(logged[0].at("admob_ad_unit").asString(), "unit-f");
            }
            // The listener hears of the failure whether or not it was logged.
            ASSERT_EQ(listener.seen().size(), 1u);
            EXPECT_EQ(listener.seen()[0].text, c.want) << "code " << c.code;
        }
    }
}

TEST_F(AdEventsTest, InterstitialMilestones) {
    struct Case {
        int shownBefore;
        int day;
        std::vector<std::string> want;
    };
    // The opening adds one to the count before the milestones are tested, so 29 shown before makes
    // the 30th. The last day counts: 75 on day 14 is reported, on day 15 it is not. A count past
    // the mark also qualifies, so the 50th on day 3 reports both the 30 and the 50 milestone.
    const std::vector<Case> cases = {
        {29, 2, {"view_30_inters_in_3_days"}},
        {28, 2, {}},
        {49, 8, {}},
        {74, 14, {"view_75_inters_in_14_days"}},
        {74, 15, {}},
        {49, 3, {"view_30_inters_in_3_days", "view_50_inters_in_7_days"}}};
    for (const Case& c : cases) {
        for (const char* key : {"view_30_inters_in_3_days", "view_50_inters_in_7_days",
                                "view_75_inters_in_14_days"}) {
            // A stored key marks its milestone as done. Without the removal, the first row's 30
            // milestone would be missing from the last row.
            engine::store().remove(key);
        }
        engine::store().setInt("total_showed_interstitial_count", c.shownBefore);
        goToDay(c.day);
        LocalHost::clearCalls();
        fromHost([] { ads::onInterstitialOpening("unit-i", "AdMobAdapter"); });
        EXPECT_EQ(events(kFirebase), c.want) << c.shownBefore + 1 << "th on day " << c.day;
        EXPECT_EQ(engine::store().getInt("total_showed_interstitial_count"), c.shownBefore + 1);
        // These two events go out on each opening, with or without a milestone.
        EXPECT_EQ(events(kAppsflyer), (std::vector<std::string>{"show_ad", "show_interstitial"}));
        if (c.want.empty()) continue;
        // The next one on the same day finds the milestone done.
        LocalHost::clearCalls();
        fromHost([] { ads::onInterstitialOpening("unit-i", "AdMobAdapter"); });
        EXPECT_TRUE(events(kFirebase).empty());
    }
}

TEST_F(AdEventsTest, ClicksMarkTheReturnAsInterrupted) {
    // The click event reports this scene as its screen_name.
    TrackingManager::GetInstance()->SetCurrentSceneName("GameScene");
    LocalHost::clearCalls();
    fromHost([] { ads::onBannerLeavingApplication("unit-b", "com.google.AdMobAdapter"); });
    EXPECT_TRUE(manager.IsInterstitialInterrupted());
    EXPECT_EQ(events(kAppsflyer), (std::vector<std::string>{"click_ad", "click_banner_ad"}));
    const auto click = parameters("ClickBannerAds");
    ASSERT_EQ(click.size(), 1u);
    // The network name is derived from the adapter class name.
    EXPECT_EQ(click[0].at("ad_network").asString(), "Google");
    EXPECT_EQ(click[0].at("screen_name").asString(), "GameScene");

    // The return clears the flag without an interstitial.
    engine::store().setBool("show_interstitial_after_minimized", true);
    // With the setting on, an interstitial loaded and the clock moved on by 100, the return has
    // what it needs to show one; the click is what holds it back.
    setInterstitialLoaded(true);
    clock->advance(100);
    manager.AppEnterForeground();
    drain();
    EXPECT_FALSE(manager.IsInterstitialInterrupted());
    EXPECT_TRUE(hostCalls(kAds, "ShowInterstitial").empty());

    LocalHost::clearCalls();
    fromHost([] { ads::onInterstitialLeavingApplication("unit-i", "AppLovinAdapter"); });
    EXPECT_TRUE(manager.IsInterstitialInterrupted());
    // The comparison includes the order: here the specific event comes before click_ad, while for
    // the banner it comes after.
    EXPECT_EQ(events(kAppsflyer), (std::vector<std::string>{"click_interstitial_ad", "click_ad"}));
    fromHost([] { ads::onBannerOpening("unit-b", "x"); });
    // Earlier entries are still in the list, so the newest one is checked.
    EXPECT_EQ(listener.seen().back().event, "BannerOpening");
}

}  // namespace
}  // namespace services_test
