/*
 * Runs AdManager against a recording host: the calls it makes on kAds are kept by LocalHost and
 * compared with the wanted ones. Reports from the host enter through the functions in namespace
 * ads, and their effects show up once drain() has run the work waiting for the main thread. Tests
 * therefore follow one pattern: set what the host answers, clear the recorded calls, act, drain,
 * compare. Time is moved by hand through the fixture's clock.
 */
#include <blockgame/build_settings.h>

#include <thread>

#include "ads/ad_manager.h"
#include "ads/admob_callbacks.h"
#include "engine/director.h"
#include "engine/store.h"
#include "host/pelvon_utility.h"
#include "services_fixture.h"

namespace services_test {
namespace {

class AdManagerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Besides starting the manager, this makes it the target of adMobAdListener, through which
        // the ads:: reports find it.
        manager.Initialize(nullptr);
    }
    // Turns the recorded calls into text, so that one comparison covers both order and argument: a
    // call without arguments reads "ShowBanner", one with an id reads "InitBanner(id)".
    static std::vector<std::string> adCalls() {
        std::vector<std::string> names;
        for (const auto& call : LocalHost::calls(kAds)) {
            names.push_back(call.args.empty() ? call.method
                                              : call.method + "(" + stringArg(call) + ")");
        }
        return names;
    }
    // Reports the close from a second thread and joins it, so the report is complete on return.
    // What it left for the main thread still waits for drain(), which lets a test look at the
    // state in between.
    static void closeReport() {
        std::thread host([] { ads::onInterstitialClosed("unit", "adapter"); });
        host.join();
    }
    AdManager manager;
};

TEST_F(AdManagerTest, InterstitialCallbackRunsOnceAtTheRightTime) {
    struct Case {
        bool loaded;
        // With nothing loaded no close report can be expected, so ShowInterstitial runs the
        // callback itself and the count is 1 on return. With an ad loaded it stays 0 until the
        // close report has been drained.
        int runsAtOnce;
    };
    for (const Case c : {Case{false, 1}, Case{true, 0}}) {
        setInterstitialLoaded(c.loaded);
        int runs = 0;
        manager.ShowInterstitial([&] { ++runs; });
        EXPECT_EQ(runs, c.runsAtOnce) << "loaded " << c.loaded;
        closeReport();
        EXPECT_EQ(runs, c.runsAtOnce) << "only the main thread runs it";
        drain();
        EXPECT_EQ(runs, 1) << "loaded " << c.loaded;
        closeReport();
        drain();
        EXPECT_EQ(runs, 1) << "a second close report finds nothing to run";
    }
}

// There is room for one waiting callback. The second ShowInterstitial replaces the first callback,
// which is dropped without being run, so one close report leaves {2}.
TEST_F(AdManagerTest, OnlyTheLastWaitingCallbackRuns) {
    setInterstitialLoaded(true);
    std::vector<int> ran;
    manager.ShowInterstitial([&] { ran.push_back(1); });
    manager.ShowInterstitial([&] { ran.push_back(2); });
    closeReport();
    drain();
    EXPECT_EQ(ran, std::vector<int>{2});

    manager.ShowLaunchAd([&] { ran.push_back(3); });  // runs on the next close report
    // The launch ad reaches the host under another method name, yet its callback waits for the
    // same interstitial close report as the others.
    EXPECT_EQ(hostCalls(kAds, "ShowInHouseAd").size(), 1u);
    closeReport();
    drain();
    EXPECT_EQ(ran, (std::vector<int>{2, 3}));
}

TEST_F(AdManagerTest, BannerAskedForBeforeItsIdIsShownWhenTheIdArrives) {
    LocalHost::clearCalls();
    manager.ShowBanner();
    manager.InitBanner("", kBannerPositionBottom);
    const std::string id = blockgame::settings::kDefaultBannerAdUnitId;
    // The early ShowBanner goes to the host at once, although there is no id. InitBanner replaces
    // the empty id by the default one, and because a banner is still wanted it asks for the banner
    // again.
    EXPECT_EQ(adCalls(),
              (std::vector<std::string>{"ShowBanner", "InitBanner(" + id + ")", "ShowBanner"}));
    EXPECT_EQ(manager.GetBannerId(), id);
    // Hiding withdraws the wish for a banner, so the InitBanner that follows must not bring a
    // ShowBanner with it.
    manager.HideBanner();
    LocalHost::clearCalls();
    manager.InitBanner("ca-app-pub-1/2", kBannerPositionBottom);
    EXPECT_EQ(adCalls(), std::vector<std::string>{"InitBanner(ca-app-pub-1/2)"});
}

TEST_F(AdManagerTest, LoadBeforeAnyIdPreparesTheInterstitialFirst) {
    struct Case {
        const char* stored;
        std::string want;
    };
    // An empty stored id falls back to the built-in default; a stored one is used as it is.
    const Case cases[] = {{"", blockgame::settings::kDefaultInterstitialAdUnitId},
                          {"ca-app-pub-9/9", "ca-app-pub-9/9"}};
    for (const Case& c : cases) {
        engine::store().setString("admob_interstitial_id_android", c.stored);
        AdManager fresh;  // not initialised: no id yet
        LocalHost::clearCalls();
        fresh.LoadInterstitial();
        EXPECT_EQ(adCalls(), (std::vector<std::string>{"InitInterstitial(" + c.want + ")",
                                                       "LoadInterstitial"}));
        // The first load has given the manager its id, so a second one must not prepare the
        // interstitial again.
        LocalHost::clearCalls();
        fresh.LoadInterstitial();
        EXPECT_EQ(adCalls(), std::vector<std::string>{"LoadInterstitial"});
    }
}

TEST_F(AdManagerTest, BannerTopInDesignUnits) {
    struct Case {
        int hostY, screenDp;
        float window;
        int want;
    };
    // The host's dp value is scaled by design height over screen height and cut to a whole number:
    // 50 * 1136 / 640 is 88.75 and gives 88, while 1 * 1280 / 640 gives 2. A position of zero or
    // less, or a screen height of zero that could not be divided by, gives -1.
    const Case cases[] = {{50, 640, 1136, 88},
                          {0, 640, 1136, -1},
                          {-3, 640, 1136, -1},
                          {1, 640, 1280, 2},
                          {50, 0, 1136, -1}};
    for (const Case& c : cases) {
        LocalHost::registerRecorder(kAds, "GetBannerMaxY", "()I", c.hostY);
        PelvonUtility::screenHeightDp = c.screenDp;
        engine::director().setDesignSize({640, c.window});
        EXPECT_EQ(manager.GetBannerMaxY(), c.want) << c.hostY << " dp of " << c.screenDp;
    }
    // Screen height and design size are global and outlive this test, so they are put back for the
    // tests that follow.
    PelvonUtility::screenHeightDp = 480;
    engine::director().setDesignSize({640, 1136});
}

TEST_F(AdManagerTest, BackgroundHidesTheBannerAndForegroundShowsItAgain) {
    manager.ShowBanner();
    LocalHost::clearCalls();
    manager.AppEnterBackground();
    manager.AppEnterForeground();
    EXPECT_EQ(adCalls(), std::vector<std::string>{"HideBanner"}) << "re-shown from the main loop";
    drain();
    EXPECT_EQ(adCalls(), (std::vector<std::string>{"HideBanner", "ShowBanner"}));
}

TEST_F(AdManagerTest, ForegroundInterstitialRules) {
    engine::store().setBool("show_interstitial_after_minimized", true);
    setInterstitialLoaded(true);
    // Returns how many interstitials this one return to the foreground caused: earlier calls are
    // cleared first, and drain() runs whatever the return left for the main loop.
    auto foregroundAfter = [&](double seconds) {
        clock->advance(seconds);
        LocalHost::clearCalls();
        manager.AppEnterForeground();
        drain();
        return hostCalls(kAds, "ShowInterstitial").size();
    };
    EXPECT_EQ(foregroundAfter(100), 1u);
    // The flag suppresses one return. The report after 1.0 s is ignored before the flag is looked
    // at, the one after 1.6 s uses the flag up instead of showing an ad, and the next one after
    // 1.6 s shows an ad again.
    manager.DisableInterstitialAfterInterrupt();
    EXPECT_EQ(foregroundAfter(1.0), 0u) << "within 1.5 s";
    EXPECT_TRUE(manager.IsInterstitialInterrupted()) << "the quick report leaves the flag";
    EXPECT_EQ(foregroundAfter(1.6), 0u) << "back from something the game opened";
    EXPECT_FALSE(manager.IsInterstitialInterrupted());
    EXPECT_EQ(foregroundAfter(1.6), 1u);

    engine::store().setBool("show_interstitial_after_minimized", false);
    // A wait of 100 s is far beyond the 1.5 s limit, so the setting alone explains the missing ad;
    // the same holds for the unloaded ad below.
    EXPECT_EQ(foregroundAfter(100), 0u);
    engine::store().setBool("show_interstitial_after_minimized", true);
    setInterstitialLoaded(false);
    EXPECT_EQ(foregroundAfter(100), 0u);
}

TEST_F(AdManagerTest, EventsBeforeInitializeAreDropped) {
    // Every event adds to the same counter, so a report delivered under the wrong event would be
    // noticed as well.
    struct Listener : AdListener {
        void OnBannerLoaded(std::string, std::string) override { ++count; }
        void OnBannerFailedLoaded(std::string, int, std::string) override { ++count; }
        void OnBannerOpening(std::string, std::string) override { ++count; }
        void OnBannerClosed(std::string, std::string) override { ++count; }
        void OnBannerLeavingApplication(std::string, std::string) override { ++count; }
        void OnBannerValue(float, int, std::string, std::string, std::string) override { ++count; }
        void OnInterstitialLoaded(std::string, std::string) override { ++count; }
        void OnInterstitialFailedLoaded(std::string, int, std::string) override { ++count; }
        void OnInterstitialOpening(std::string, std::string) override { ++count; }
        void OnInterstitialClosed(std::string, std::string) override { ++count; }
        void OnInterstitialLeavingApplication(std::string, std::string) override { ++count; }
        void OnInterstitialValue(float, int, std::string, std::string, std::string) override {
            ++count;
        }
        int count = 0;
    } listener;
    ASSERT_EQ(adMobAdListener.load(), &manager);
    manager.SetCustomAdListener(&listener);
    ads::onBannerLoaded("u", "a");
    drain();
    EXPECT_EQ(listener.count, 1);
    // Without a target the reports are dropped, not kept for later: the count is still 1 after the
    // drain.
    adMobAdListener = nullptr;  // as before AdManager::Initialize
    ads::onBannerLoaded("u", "a");
    ads::onInterstitialClosed("u", "a");
    drain();
    EXPECT_EQ(listener.count, 1);
}

}  // namespace
}  // namespace services_test
