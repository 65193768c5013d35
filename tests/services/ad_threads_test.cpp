// Ad events from a real host thread while the main loop runs.
#include <atomic>
#include <chrono>
#include <thread>

#include "ads/ad_manager.h"
#include "ads/admob_callbacks.h"
#include "desktop_host/ad_framework.h"
#include "engine/scheduler.h"
#include "engine/store.h"
#include "host/pelvon_utility.h"
#include "listened_ad_test.h"
#include "tracking/tracking_manager.h"

namespace services_test {
namespace {

// A wall clock that the main loop may move while the host thread reads it.
class SteppingClock : public engine::WallClock {
public:
    explicit SteppingClock(double now) : now_(now) {}
    // The load and the store are two separate steps, so this may be called from one thread only; a
    // second caller could lose a step. Readers on other threads see either the old or the new
    // time.
    void advance(double seconds) { now_ = now_ + seconds; }
    double now() const override { return now_; }
    std::tm toLocal(engine::Seconds t) const override { return zone_.toLocal(t); }
    engine::Seconds fromLocal(std::tm local) const override { return zone_.fromLocal(local); }

private:
    std::atomic<double> now_;
    // Serves the conversions alone, at two hours ahead of UTC. Its own time stays at 0 and is not
    // what now() returns.
    engine::ManualClock zone_{0, 2 * 3600};
};

class AdThreadsTest : public ListenedAdTest {};

TEST_F(AdThreadsTest, CountersAndTheInterruptionFlagNeverRace) {
    constexpr int kEach = 150;
    // Starts at the fixture's present time, so the stored join date and the current day keep their
    // meaning when the clocks are exchanged.
    auto stepping = std::make_shared<SteppingClock>(clock->now());
    engine::setClock(stepping);
    std::atomic<bool> hostDone{false};
    std::thread host([&] {
        for (int i = 0; i < kEach; ++i) {
            ads::onBannerValue(0.01f, 1, "USD", "unit-b", "AdMobAdapter");
            ads::onInterstitialValue(0.02f, 1, "USD", "unit-i", "AdMobAdapter");
            ads::onBannerOpening("unit-b", "AdMobAdapter");
        }
        hostDone = true;
    });
    // Meanwhile the game reads the counters, leaves and returns, and steps frames.
    int frames = 0;
    // At least three frames run even if the host thread finishes first. The clock takes at most
    // 10000 steps of 2 s, which is 20000 s or about five and a half hours.
    while (!hostDone || frames < 3) {
        // Sets the flag that the AppEnterForeground below uses up; the two seconds between returns
        // are more than the 1.5 s within which a return is ignored.
        manager.DisableInterstitialAfterInterrupt();
        // Two seconds away each time, but never so often that a new day would reset the
        // counters under test: the main loop may spin many times while the host thread works.
        if (frames < 10000) stepping->advance(2);
        manager.AppEnterForeground();
        (void)manager.getPaidBannerNumberToday();
        engine::mainScheduler().update(engine::kFrameStep);
        ++frames;
    }
    host.join();
    // The order matters: after the join no new event can arrive, so this drain delivers the last
    // of them and the totals below are final.
    drain();
    EXPECT_EQ(manager.getPaidBannerNumberToday(), kEach);
    EXPECT_EQ(manager.getPaidInterstitialNumberToday(), kEach);
    EXPECT_EQ(engine::store().getInt("paid_banner_number_today"), kEach);
    EXPECT_EQ(engine::store().getInt("paid_interstitial_number_today"), kEach);
    const auto values = parameters("pelvon_ad_value");
    // Banner and interstitial values are logged once each, 150 + 150 = 300; the banner openings
    // add nothing here.
    ASSERT_EQ(values.size(), 2u * kEach);
    std::vector<int> bannerNumbers;
    for (const auto& p : values) {
        if (p.at("ad_format").asString() == "banner")
            bannerNumbers.push_back(p.at("ad_number").asInt());
    }
    ASSERT_EQ(bannerNumbers.size(), static_cast<std::size_t>(kEach));
    // The numbers must run 1, 2, 3 up to 150 in the order logged. A lost update would repeat a
    // number, and reading the counter apart from raising it could skip one.
    for (int i = 0; i < kEach; ++i) EXPECT_EQ(bannerNumbers[i], i + 1);
    // Three reports in each of 150 rounds make 450 entries, and the loop below checks that the
    // listener heard them on the main thread.
    EXPECT_EQ(listener.seen().size(), 3u * kEach);
    for (const auto& entry : listener.seen()) {
        EXPECT_EQ(entry.thread, std::this_thread::get_id()) << entry.event;
    }
}

TEST_F(AdThreadsTest, TheGameGoesOnBeforeTheListenerHearsOfTheClose) {
    LocalHost::clear();  // the simulated framework takes the ad methods over
    desktop_host::AdFrameworkOptions options;
    options.loadDelay = std::chrono::milliseconds(1);
    int cardsShown = 0;
    desktop_host::AdPresenter presenter;
    presenter.showInterstitialCard = [&] { ++cardsShown; };
    desktop_host::SimulatedAdFramework framework(options, presenter);

    manager.InitInterstitial("unit-sim");
    manager.LoadInterstitial();
    // The load finishes on the framework's side after its delay, so the main loop is pumped until
    // the listener has heard of it.
    ASSERT_TRUE(test_support::pumpUntil([&] {
        return !listener.seen().empty() && listener.seen().back().event == "InterstitialLoaded";
    }));
    ASSERT_TRUE(manager.IsInterstitialLoaded());

    std::vector<std::string> order;
    std::thread::id callbackThread;
    manager.ShowInterstitial([&] {
        callbackThread = std::this_thread::get_id();
        order.push_back("callback");
        // Notes how many events the listener had seen when the callback ran. Three means loaded,
        // opening and value, so the close had not been delivered yet.
        order.push_back("listener had " + std::to_string(listener.seen().size()));
    });
    EXPECT_EQ(cardsShown, 1);
    EXPECT_TRUE(order.empty()) << "the callback waits for the close";
    // Waiting for all three events before closing keeps the count noted by the callback from
    // depending on timing.
    ASSERT_TRUE(
        test_support::pumpUntil([&] { return listener.seen().size() >= 3; }));  // opening, value
    framework.closeInterstitial();
    ASSERT_TRUE(test_support::pumpUntil(
        [&] { return listener.seen().back().event == "InterstitialClosed"; }));

    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "listener had 3"}));
    std::vector<std::string> seen;
    for (const auto& e : listener.seen()) seen.push_back(e.event);
    EXPECT_EQ(seen, (std::vector<std::string>{"InterstitialLoaded", "InterstitialOpening",
                                              "InterstitialValue", "InterstitialClosed"}));
    EXPECT_EQ(engine::store().getInt("total_showed_interstitial_count"), 1);
    EXPECT_EQ(manager.getPaidInterstitialNumberToday(), 1);
    // Lets the framework finish before the locals are destroyed, since its presenter refers to
    // cardsShown.
    framework.waitIdle();
}

}  // namespace
}  // namespace services_test
