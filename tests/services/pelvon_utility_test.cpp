/*
 * Checks the static functions of PelvonUtility: the values it derives from the store, the clock
 * and the host, and the order in which it starts the services and passes lifecycle events on. The
 * fixture supplies clock, store and host answers, while StandInServices takes the place of the
 * real services and calls a function set by the test. The installed services are a static pointer
 * to a local object, so a test that sets it puts null back before it ends.
 */
#include <string>
#include <vector>

#include "engine/store.h"
#include "host/pelvon_utility.h"
#include "log_capture.h"
#include "services_fixture.h"
#include "stand_in_services.h"

namespace services_test {
namespace {

using PelvonUtilityTest = ServicesTest;

TEST_F(PelvonUtilityTest, InterstitialSettingsGetTheirFloorsAndReachTheAds) {
    struct Case {
        int refresh, refreshNoWifi, cache;
        int wantRefresh, wantNoWifi, wantCache;
    };
    // The floors are 30 for both rates and 1800 for the cache time. In the second case 40 and 3600
    // stay while 29 is raised to 30; the third case sits on the floors or just above them and must
    // come through unchanged.
    const Case cases[] = {
        {10, 10, 600, 30, 30, 1800}, {40, 29, 3600, 40, 30, 3600}, {30, 31, 1800, 30, 31, 1800}};
    // No case wants -1, so a match in the first round proves that the value was handed over.
    int handedToAds = -1;
    StandInServices services;
    services.onSetInterstitialCacheDuration = [&](int seconds) { handedToAds = seconds; };
    PelvonUtility::setServices(&services);
    for (const Case& c : cases) {
        engine::store().setInt("interstitial_refresh_rate", c.refresh);
        engine::store().setInt("interstitial_refresh_rate_no_wifi", c.refreshNoWifi);
        engine::store().setInt("interstitial_max_cache_duration", c.cache);
        PelvonUtility::updateInterstitialConfigs();
        // Being online selects which of the two stored rates is returned, without another update
        // of the settings.
        setOnline(true);
        EXPECT_EQ(PelvonUtility::getInterstitialRefreshRate(), c.wantRefresh);
        setOnline(false);
        EXPECT_EQ(PelvonUtility::getInterstitialRefreshRate(), c.wantNoWifi);
        EXPECT_EQ(PelvonUtility::getInterstitialMaxCacheDuration(), c.wantCache);
        EXPECT_EQ(handedToAds, c.wantCache);
    }
    PelvonUtility::setServices(nullptr);
}

TEST_F(PelvonUtilityTest, DaysCountFromTheLocalMidnightOfTheFirstSession) {
    // The first session falls in the last minute of the day, so one minute later already counts as
    // day 1; counting full periods of 24 hours would still give 0.
    setLocalTime(2024, 3, 10, 23, 59);
    storeJoinDate();
    struct Case {
        int day, hour, minute, want;
    };
    // The last case sets the clock to the day before the first session, and the count stays at 0
    // instead of turning negative.
    const Case cases[] = {
        {10, 23, 59, 0}, {11, 0, 0, 1}, {11, 0, 1, 1}, {12, 23, 59, 2}, {9, 12, 0, 0}};
    for (const Case& c : cases) {
        setLocalTime(2024, 3, c.day, c.hour, c.minute);
        EXPECT_EQ(PelvonUtility::getDaysSinceFirstOpen(), c.want)
            << "March " << c.day << " " << c.hour << ":" << c.minute;
    }
    // The count follows local, not UTC, midnight: at UTC+2 the join day began at 22:00 UTC.
    clock->set(static_cast<double>(clock->localMoment(2024, 3, 11, 1, 0)));
    // 01:00 local on 11 March is 23:00 UTC on 10 March, the same UTC date as the first session at
    // 21:59 UTC. Counting by UTC dates would give 0.
    EXPECT_EQ(PelvonUtility::getDaysSinceFirstOpen(), 1);
}

TEST_F(PelvonUtilityTest, LimitedAdTrackingAlsoWhenTheAdvertisingIdIsEmpty) {
    struct Case {
        const char* id;
        bool flag;
        bool want;
    };
    // An empty id means limited tracking even though the host's flag says otherwise; with an id
    // present the flag decides.
    const Case cases[] = {{"", false, true}, {"id-7", false, false}, {"id-7", true, true}};
    for (const Case& c : cases) {
        LocalHost::registerRecorder(kUtility, "getAdvertisingID", "()Ljava/lang/String;",
                                    std::string(c.id));
        LocalHost::registerRecorder(kUtility, "isLimitedAdTracking", "()Z", c.flag);
        EXPECT_EQ(PelvonUtility::isLimitedAdTracking(), c.want) << "id '" << c.id << "'";
    }
}

TEST_F(PelvonUtilityTest, CountryPrefersTheLookedUpOne) {
    // Nothing has been looked up yet, so this is the fallback; a stored country takes its place
    // below.
    EXPECT_EQ(PelvonUtility::getCountry(), "DE");
    engine::store().setString("ip_api_my_country", "Viet Nam");
    EXPECT_EQ(PelvonUtility::getCountry(), "Viet Nam");
}

TEST_F(PelvonUtilityTest, FindAndReplaceAllNeverSearchesInsertedText) {
    struct Case {
        std::string text, from, to, want;
    };
    // The search goes on after the inserted text: "aaa" with "a" to "aa" ends at six letters,
    // where searching the new text again would never end. An empty search text, which matches
    // everywhere, leaves the text as it was.
    const Case cases[] = {{"a-b--c-", "-", "--", "a--b----c--"},
                          {"aaa", "a", "aa", "aaaaaa"},
                          {"x.y.z", ".", "", "xyz"},
                          {"abc", "", "zz", "abc"},
                          {"none", "q", "r", "none"}};
    // Taken by copy because the function changes the text in place and the table is const.
    for (Case c : cases) {
        PelvonUtility::findAndReplaceAll(c.text, c.from, c.to);
        EXPECT_EQ(c.text, c.want) << c.from << " -> " << c.to;
    }
}

// Records the order in which the lifecycle reaches each service.
struct OrderListener : ApplicationStateListener {
    OrderListener(std::string name, std::vector<std::string>& log)
        : name(std::move(name)), log(log) {}
    void AppDidFinishLaunching() override { log.push_back(name + ".launch"); }
    void AppEnterBackground() override { log.push_back(name + ".background"); }
    void AppEnterForeground() override { log.push_back(name + ".foreground"); }
    void AppFocusChanged(bool hasFocus) override {
        // PelvonUtility::isActive must already hold the new state when a listener is told; an
        // update that came later would log ".focus-early" and break the comparison.
        log.push_back(name + (PelvonUtility::isActive == hasFocus ? ".focus" : ".focus-early"));
    }
    std::string name;
    std::vector<std::string>& log;
};

TEST_F(PelvonUtilityTest, StartUpAndLifecycleKeepTheirOrder) {
    std::vector<std::string> log;
    OrderListener tracking("tracking", log), ads("ads", log), registration("registration", log);
    StandInServices services;
    services.onInitTracking = [&] {
        // Logging the width here shows that the screen size is read before the first service
        // starts: 360 has to be in place by then.
        log.push_back("init.tracking." + std::to_string(PelvonUtility::screenWidthDp));
    };
    services.onInitRemoteConfig = [&](RemoteConfigListener*) { log.push_back("init.remote"); };
    services.onInitAds = [&](AdListener*) { log.push_back("init.ads"); };
    services.onLoadRemoteConfig = [&](bool flag) {
        log.push_back(std::string("load.remote.") + (flag ? "true" : "false"));
    };
    services.trackingListener = &tracking;
    services.adsListener = &ads;
    services.registrationListener = &registration;
    PelvonUtility::setServices(&services);

    EXPECT_TRUE(PelvonUtility::initPelvonServices(nullptr, nullptr));
    PelvonUtility::appDidFinishLaunching();
    PelvonUtility::appEnterBackground();
    PelvonUtility::appEnterForeground();
    PelvonUtility::appFocusChanged(true);
    PelvonUtility::appFocusChanged(false);
    PelvonUtility::setServices(nullptr);

    // Tracking comes first, then ads, then registration, for every lifecycle event. The remote
    // configuration is loaded after the three launch calls, with false as its flag.
    const std::vector<std::string> want = {
        "init.tracking.360",       "init.remote",         "init.ads",
        "tracking.launch",         "ads.launch",          "registration.launch",
        "load.remote.false",       "tracking.background", "ads.background",
        "registration.background", "tracking.foreground", "ads.foreground",
        "registration.foreground", "tracking.focus",      "ads.focus",
        "registration.focus",      "tracking.focus",      "ads.focus",
        "registration.focus"};
    EXPECT_EQ(log, want);
    EXPECT_EQ(PelvonUtility::screenHeightDp, 640);
    // The last focus change was a loss, so the state must end as inactive.
    EXPECT_FALSE(PelvonUtility::isActive);
}

TEST_F(PelvonUtilityTest, StartingWithNoServicesInstalledFailsAndSaysWhatToCall) {
    test_support::LogCapture log;
    PelvonUtility::setServices(nullptr);
    EXPECT_FALSE(PelvonUtility::initPelvonServices(nullptr, nullptr));
    EXPECT_TRUE(log.contains("PelvonUtility: no services installed"));
    EXPECT_TRUE(log.contains("call installPelvonServices() before initPelvonServices()"));
    // The lifecycle before the services start (a very early trip to the background) is quiet.
    log.clear();
    // With no services installed these calls have nobody to tell and must return without logging
    // anything.
    PelvonUtility::appEnterBackground();
    PelvonUtility::appEnterForeground();
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace services_test
