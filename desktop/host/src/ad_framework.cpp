/*
 * Stands in for a mobile ad framework: it answers the ad class's host methods and sends the ad
 * callbacks from one worker thread of its own. Registered methods only flip flags under mutex_ and
 * queue tasks; worker() takes the earliest due task and runs it with the mutex released. A show or
 * close therefore changes state at once, while its callback follows later on the worker. The
 * destructor removes the methods before it stops the worker, so that no new call can queue work
 * during the shutdown.
 */
#include "desktop_host/ad_framework.h"

#include <algorithm>
#include <utility>

#include "ads/ad_manager.h"
#include "ads/admob_callbacks.h"
#include "host/host_bridge.h"
#include "host/local_host.h"

namespace desktop_host {

namespace {

constexpr const char* kClass = AdManager::kFrameworkClass;

// The destructor walks this table to unregister what registerMethods() registered. The two lists
// must agree in name and signature: a method missing here would stay registered with a lambda that
// points to a destroyed object.
struct MethodKey {
    const char* method;
    const char* signature;
};
constexpr MethodKey kMethods[] = {{"InitAdmob", "()V"},
                                  {"InitBanner", "(Ljava/lang/String;)V"},
                                  {"ShowBanner", "()V"},
                                  {"HideBanner", "()V"},
                                  {"GetBannerMaxY", "()I"},
                                  {"InitInterstitial", "(Ljava/lang/String;)V"},
                                  {"LoadInterstitial", "()V"},
                                  {"IsInterstitialLoaded", "()Z"},
                                  {"ShowInterstitial", "()V"},
                                  {"SetAdMute", "(Z)V"},
                                  {"SetInterstitialCacheDuration", "(I)V"},
                                  {"IsInHouseAdLoaded", "()Z"},
                                  {"LoadInHouseAd", "(Ljava/lang/String;)V"},
                                  {"ShowInHouseAd", "()V"}};

// Gives the first argument if it is a string; with no arguments, or a first argument of another
// type, the result is an empty string.
std::string firstString(const HostArgs& args) {
    if (args.empty()) return {};
    const std::string* s = std::get_if<std::string>(&args[0]);
    return s ? *s : std::string();
}

}  // namespace

// The callers hold mutex_ and have just changed bannerLoaded_ or bannerVisible_, the two flags
// that GetBannerMaxY is computed from.
void SimulatedAdFramework::bannerChanged() {
    HostBridge::answerChanged("GetBannerMaxY", kClass);
}

SimulatedAdFramework::SimulatedAdFramework(AdFrameworkOptions options, AdPresenter presenter)
    : options_(std::move(options)), presenter_(std::move(presenter)) {
    // Started before the methods are registered, so the first call that posts a task already finds
    // the worker there to run it.
    thread_ = std::thread([this] { worker(); });
    registerMethods();
}

SimulatedAdFramework::~SimulatedAdFramework() {
    HostBridge::reportAnswerChanges("GetBannerMaxY", kClass, false);
    for (const MethodKey& key : kMethods) {
        LocalHost::unregisterMethod(kClass, key.method, key.signature);
    }
    {
        // stop_ is set under the mutex so that the worker cannot miss it between testing the flag
        // and starting to wait. A task already running is finished before join() returns; tasks
        // still queued are dropped.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SimulatedAdFramework::registerMethods() {
    auto reg = [](const char* method, const char* signature, LocalHost::Method f) {
        LocalHost::registerMethod(kClass, method, signature, std::move(f));
    };
    auto none = [](const HostArgs&) { return HostResult{}; };
    reg("InitAdmob", "()V", none);
    reg("SetAdMute", "(Z)V", none);
    reg("SetInterstitialCacheDuration", "(I)V", none);
    reg("InitBanner", "(Ljava/lang/String;)V", [this](const HostArgs& args) {
        std::string unit = firstString(args);
        {
            // Kept for clickBanner(), which names the unit in its callbacks. The tasks below carry
            // a copy of their own, so a later InitBanner does not change what they report.
            std::lock_guard lock(mutex_);
            bannerUnit_ = unit;
        }
        // Without fill bannerLoaded_ is left alone, so a banner that never loaded keeps the height
        // 0 even when it is made visible.
        if (!options_.fill) {
            post([unit] { ads::onBannerFailedLoaded(unit, kNoFillCode, kNoFillMessage); },
                 options_.loadDelay);
            return HostResult{};
        }
        // A paid impression comes with every banner that loads.
        post(
            [this, unit] {
                {
                    // Held only while the flag changes. The callbacks below run without it,
                    // because a receiver that asks GetBannerMaxY in return would need the same
                    // mutex.
                    std::lock_guard lock(mutex_);
                    bannerLoaded_ = true;
                    bannerChanged();
                }
                ads::onBannerLoaded(unit, options_.adapter);
                ads::onBannerValue(options_.bannerValue, options_.precisionType,
                                   options_.currencyCode, unit, options_.adapter);
            },
            options_.loadDelay);
        return HostResult{};
    });
    reg("ShowBanner", "()V", [this](const HostArgs&) {
        {
            std::lock_guard lock(mutex_);
            // Visible and loaded are independent flags, so ShowBanner may come before or after the
            // load is done.
            bannerVisible_ = true;
            bannerChanged();
        }
        // Runs on the caller's thread, not on the worker, and outside the mutex. An empty
        // presenter function means that nothing is drawn.
        if (presenter_.showBanner) presenter_.showBanner(true);
        return HostResult{};
    });
    reg("HideBanner", "()V", [this](const HostArgs&) {
        {
            std::lock_guard lock(mutex_);
            bannerVisible_ = false;
            bannerChanged();
        }
        if (presenter_.showBanner) presenter_.showBanner(false);
        return HostResult{};
    });
    // Every change of the banner's answer is told where it happens (bannerChanged), so the
    // library asks once per change.
    HostBridge::reportAnswerChanges("GetBannerMaxY", kClass, true);
    reg("GetBannerMaxY", "()I", [this](const HostArgs&) {
        std::lock_guard lock(mutex_);
        // The height counts only when both flags are set: with a bannerHeightDp of 50, a loaded
        // but hidden banner gives 0, and so does a visible one that is still loading.
        return HostResult{bannerLoaded_ && bannerVisible_ ? options_.bannerHeightDp : 0};
    });
    reg("InitInterstitial", "(Ljava/lang/String;)V", [this](const HostArgs& args) {
        std::lock_guard lock(mutex_);
        // Only remembers the unit; the load itself waits for LoadInterstitial.
        interstitialUnit_ = firstString(args);
        return HostResult{};
    });
    reg("LoadInterstitial", "()V", [this](const HostArgs&) {
        loadInterstitial();
        return HostResult{};
    });
    reg("IsInterstitialLoaded", "()Z", [this](const HostArgs&) {
        std::lock_guard lock(mutex_);
        return HostResult{interstitialLoaded_};
    });
    reg("ShowInterstitial", "()V", [this](const HostArgs&) {
        showInterstitial();
        return HostResult{};
    });
    reg("IsInHouseAdLoaded", "()Z", [this](const HostArgs&) {
        std::lock_guard lock(mutex_);
        return HostResult{inHouseLoaded_};
    });
    reg("LoadInHouseAd", "(Ljava/lang/String;)V", [this](const HostArgs&) {
        if (!options_.fill) return HostResult{};  // stays not loaded: shown, it closes at once
        // No callback goes out for this load. The caller learns of it by asking IsInHouseAdLoaded.
        post(
            [this] {
                std::lock_guard lock(mutex_);
                inHouseLoaded_ = true;
            },
            options_.loadDelay);
        return HostResult{};
    });
    reg("ShowInHouseAd", "()V", [this](const HostArgs&) {
        showInHouseAd();
        return HostResult{};
    });
}

// Queues the outcome of one load. A call is ignored while a load is under way, an ad is ready or a
// card is showing, so there is at most one load at a time.
void SimulatedAdFramework::loadInterstitial() {
    std::lock_guard lock(mutex_);
    if (interstitialLoading_ || interstitialLoaded_ || showing_) return;
    interstitialLoading_ = true;
    const std::string unit = interstitialUnit_;
    // The one-time failure is used up here, when the load is asked for, and not by calls that
    // returned above. It also wins over missing fill: after failNextInterstitialLoad(7, "x") the
    // load reports 7 and "x", and a following one without fill reports kNoFillCode.
    const bool failOnce = std::exchange(failNext_, false);
    const bool fail = failOnce || !options_.fill;
    const int code = failOnce ? failCode_ : kNoFillCode;
    const std::string message = failOnce ? failMessage_ : std::string(kNoFillMessage);
    // Queued directly: post() would take the mutex held here.
    tasks_.push_back(
        {std::chrono::steady_clock::now() + options_.loadDelay, [this, unit, fail, code, message] {
             {
                 // The state is settled before the callback, so a receiver that calls
                 // ShowInterstitial or LoadInterstitial straight away meets the new flags.
                 std::lock_guard inner(mutex_);
                 interstitialLoading_ = false;
                 interstitialLoaded_ = !fail;
             }
             if (fail) {
                 ads::onInterstitialFailedLoaded(unit, code, message);
             } else {
                 ads::onInterstitialLoaded(unit, options_.adapter);
             }
         }});
    wake_.notify_all();
}

// Uses up the loaded ad. Ready turns into showing under one lock, so a second call finds nothing
// to show and returns; the next ad needs a new load.
void SimulatedAdFramework::showInterstitial() {
    std::string unit;
    {
        std::lock_guard lock(mutex_);
        if (!interstitialLoaded_ || showing_) return;
        interstitialLoaded_ = false;
        showing_ = true;
        unit = interstitialUnit_;
    }
    if (presenter_.showInterstitialCard) presenter_.showInterstitialCard();
    // Posted after the presenter has been told, and as one task, so the opening is reported before
    // the paid value with nothing in between.
    post([this, unit] {
        ads::onInterstitialOpening(unit, options_.adapter);
        ads::onInterstitialValue(options_.interstitialValue, options_.precisionType,
                                 options_.currencyCode, unit, options_.adapter);
    });
}

// Shares showing_ and the card with interstitials, but sends no opening or value callback. With an
// ad loaded, the close comes later through closeInterstitial().
void SimulatedAdFramework::showInHouseAd() {
    bool loaded;
    {
        std::lock_guard lock(mutex_);
        loaded = std::exchange(inHouseLoaded_, false);
        if (loaded) showing_ = true;
    }
    if (loaded) {
        if (presenter_.showInterstitialCard) presenter_.showInterstitialCard();
        return;  // closes like an interstitial
    }
    // Nothing to show: report it closed at once so the game does not wait for it.
    post([this] { ads::onInterstitialClosed("in-house", options_.adapter); });
}

// showing_ is cleared under the lock, so however often the card is closed, one showing gives one
// closed callback.
void SimulatedAdFramework::closeInterstitial() {
    std::string unit;
    {
        std::lock_guard lock(mutex_);
        if (!showing_) return;
        showing_ = false;
        unit = interstitialUnit_;
    }
    post([this, unit] { ads::onInterstitialClosed(unit, options_.adapter); });
}

// Reports the click but leaves showing_ set: the card stays up until closeInterstitial().
void SimulatedAdFramework::clickInterstitial() {
    std::string unit;
    {
        std::lock_guard lock(mutex_);
        if (!showing_) return;
        unit = interstitialUnit_;
    }
    post([this, unit] { ads::onInterstitialLeavingApplication(unit, options_.adapter); });
}

void SimulatedAdFramework::clickBanner() {
    std::string unit;
    {
        std::lock_guard lock(mutex_);
        if (!bannerVisible_ || !bannerLoaded_) return;
        unit = bannerUnit_;
    }
    post([this, unit] {
        ads::onBannerOpening(unit, options_.adapter);
        ads::onBannerLeavingApplication(unit, options_.adapter);
    });
}

// Arms a single failure. A second call before the next load replaces the code and message instead
// of adding another failure.
void SimulatedAdFramework::failNextInterstitialLoad(int errorCode, std::string message) {
    std::lock_guard lock(mutex_);
    failNext_ = true;
    failCode_ = errorCode;
    failMessage_ = std::move(message);
}

bool SimulatedAdFramework::interstitialShowing() const {
    std::lock_guard lock(mutex_);
    return showing_;
}

bool SimulatedAdFramework::bannerVisible() const {
    std::lock_guard lock(mutex_);
    return bannerVisible_;
}

// Must be called without mutex_ held, since it takes it. The wake-up is needed even when the
// worker already sleeps toward a task, because the new one may be due sooner.
void SimulatedAdFramework::post(std::function<void()> run, std::chrono::milliseconds delay) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back({std::chrono::steady_clock::now() + delay, std::move(run)});
    }
    wake_.notify_all();
}

// Waits for delayed tasks too, not just for those already due, and for a task that has left the
// queue but is still running. It must not be called from a task: running_ would stay true while it
// waits.
void SimulatedAdFramework::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return (tasks_.empty() && !running_) || stop_; });
}

// Holds the mutex except while a task runs. After each wait the loop starts over, so stop_, an
// emptied queue and a newly posted earlier task are all noticed. If A is posted with 500 ms and B
// right after with 0 ms, B runs first.
void SimulatedAdFramework::worker() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (tasks_.empty()) {
            wake_.wait(lock);
            continue;
        }
        // The earliest task first; equal times keep their order of posting.
        auto next = std::min_element(tasks_.begin(), tasks_.end(),
                                     [](const Task& a, const Task& b) { return a.due < b.due; });
        if (next->due > std::chrono::steady_clock::now()) {
            wake_.wait_until(lock, next->due);
            continue;
        }
        // Taken out and erased before unlocking: another thread may push to tasks_ during the run,
        // which would invalidate the iterator.
        std::function<void()> run = std::move(next->run);
        tasks_.erase(next);
        running_ = true;
        lock.unlock();
        run();
        lock.lock();
        running_ = false;
        // A task that posted a follow-up leaves the queue filled, so waiters sleep on until the
        // whole chain is done.
        if (tasks_.empty()) idle_.notify_all();
    }
    // Lets waitIdle() return on a stop that leaves tasks in the queue.
    idle_.notify_all();
}

}  // namespace desktop_host
