// The desktop host's ad framework: a banner and interstitials that "load" after a delay and
// report their events (loaded, failed, opening, closed, clicked, paid value) on a thread of the
// framework's own, as the phone's framework does. It draws nothing: the window program gives it
// an AdPresenter and calls closeInterstitial() when the player closes the card.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace desktop_host {

// The error code and message of a load that gets no ad (the ad networks' "no fill").
inline constexpr int kNoFillCode = 3;
inline constexpr const char* kNoFillMessage = "no fill";

struct AdFrameworkOptions {
    std::chrono::milliseconds loadDelay{2000};
    // Whether ads fill. Without fill every banner and interstitial load fails with "no fill"
    // after the delay, as on a device that gets no ads: nothing is ever shown.
    bool fill = true;
    int bannerHeightDp = 50;
    float bannerValue = 0.0004f;
    float interstitialValue = 0.012f;
    int precisionType = 1;
    std::string currencyCode = "USD";
    std::string adapter = "com.google.ads.mediation.admob.AdMobAdapter";
};

// Called on the thread that made the host call (the main thread).
struct AdPresenter {
    std::function<void(bool visible)> showBanner;
    std::function<void()> showInterstitialCard;
};

class SimulatedAdFramework {
public:
    explicit SimulatedAdFramework(AdFrameworkOptions options = {}, AdPresenter presenter = {});
    ~SimulatedAdFramework();
    SimulatedAdFramework(const SimulatedAdFramework&) = delete;
    SimulatedAdFramework& operator=(const SimulatedAdFramework&) = delete;

    // What the player does with the shown ads.
    void closeInterstitial();
    void clickInterstitial();
    void clickBanner();
    // The next interstitial load fails with this code and message.
    void failNextInterstitialLoad(int errorCode, std::string message);

    bool interstitialShowing() const;
    bool bannerVisible() const;
    // Waits until every event due so far has been delivered (tests, shutdown).
    void waitIdle();

private:
    // Tells the host bridge that GetBannerMaxY may answer otherwise now; mutex_ held, at the
    // change itself.
    void bannerChanged();
    struct Task {
        std::chrono::steady_clock::time_point due;
        std::function<void()> run;
    };
    void post(std::function<void()> run, std::chrono::milliseconds delay = {});
    void worker();
    void registerMethods();
    void loadInterstitial();
    void showInterstitial();
    void showInHouseAd();

    AdFrameworkOptions options_;
    AdPresenter presenter_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Task> tasks_;
    bool running_ = false;  // a task is being delivered
    bool stop_ = false;
    // Ad state, guarded by mutex_.
    std::string bannerUnit_, interstitialUnit_;
    bool bannerLoaded_ = false, bannerVisible_ = false;
    bool interstitialLoading_ = false, interstitialLoaded_ = false, showing_ = false;
    bool inHouseLoaded_ = false;
    bool failNext_ = false;
    int failCode_ = 0;
    std::string failMessage_;
    std::thread thread_;
};

}  // namespace desktop_host
