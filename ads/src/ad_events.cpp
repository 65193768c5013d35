// The host's ad events: analytics and the shared flags on the host thread, the rest posted to
// the main thread in the order the game relies on.
#include "ads/ad_manager.h"
#include "engine/scheduler.h"
#include "host/network.h"
#include "host/pelvon_utility.h"
#include "tracking/tracking_manager.h"

namespace {

constexpr int kErrorNoFill = 2;         // nothing to show: not a fault worth reporting
constexpr int kErrorCancelled = -1001;  // the host gave up on its own
constexpr std::size_t kMaxErrorMessageBytes = 99;

// Each call asks for the singleton again instead of keeping a reference, so nothing here holds on
// to an older tracking instance.
TrackingManager& tracking() {
    return *TrackingManager::GetInstance();
}

// Sends two separate events to the Appsflyer service only, in argument order. The callers pair a
// name shared by both ad formats with one for the single format.
void logAppsflyer(const char* first, const char* second) {
    tracking().LogSpecialServiceEvent(TrackingServiceId::Appsflyer, first);
    tracking().LogSpecialServiceEvent(TrackingServiceId::Appsflyer, second);
}

// At most 99 bytes, never splitting a UTF-8 sequence (a split one is not valid text).
void cutErrorMessage(std::string& message) {
    // Past this test the message has at least 100 bytes, so message[99] in the loop below exists.
    if (message.size() <= kMaxErrorMessageBytes) return;
    // `end` is the first byte to drop. While it is a UTF-8 continuation byte the cut moves back to
    // the lead byte, which goes too: for a three-byte character in bytes 98 to 100, `end` goes
    // from 99 to 98 and 98 bytes remain.
    std::size_t end = kMaxErrorMessageBytes;
    while (end > 0 && (static_cast<unsigned char>(message[end]) & 0xC0) == 0x80) --end;
    message.resize(end);
}

}  // namespace

// The listener is looked up when the task runs, not when the event arrives, so a change made in
// between counts and a null listener drops the notification. The task holds a plain `this`, so the
// manager must still exist by then.
void AdManager::postToListener(std::function<void(AdListener&)> notify) {
    engine::mainScheduler().performInMainThread([this, notify = std::move(notify)] {
        if (customAdListener) notify(*customAdListener);
    });
}

void AdManager::logLoadFailure(const char* event, const std::string& unit, int errorCode,
                               std::string& errorMessage) {
    // An inactive application or a missing network skips only the analytics event; the callers
    // still notify the listener afterwards.
    if (!PelvonUtility::isActive || !Network::isNetworkAvailable()) return;
    if (errorCode == kErrorCancelled || errorCode == kErrorNoFill) return;
    // This shortens the caller's own string, so the listener later gets the cut text if the
    // failure was logged and the full text if one of the returns above was taken.
    cutErrorMessage(errorMessage);
    tracking().LogEventWithParameters(event,
                                      {{"error_message", errorMessage}, {"admob_ad_unit", unit}});
}

void AdManager::OnBannerLoaded(std::string unit, std::string adapter) {
    logAppsflyer("show_ad", "show_banner");
    postToListener([unit, adapter](AdListener& l) { l.OnBannerLoaded(unit, adapter); });
}

void AdManager::OnBannerFailedLoaded(std::string unit, int errorCode, std::string errorMessage) {
    logLoadFailure("LoadBannerFailed", unit, errorCode, errorMessage);
    // The values are captured by copy because the task runs after this method has returned and its
    // parameters are gone.
    postToListener([unit, errorCode, errorMessage](AdListener& l) {
        l.OnBannerFailedLoaded(unit, errorCode, errorMessage);
    });
}

void AdManager::OnBannerOpening(std::string unit, std::string adapter) {
    // An opened banner takes the player away from the game. The flag makes the next handled return
    // in AppEnterForeground skip its interstitial.
    setInterrupted();
    postToListener([unit, adapter](AdListener& l) { l.OnBannerOpening(unit, adapter); });
}

void AdManager::OnBannerClosed(std::string unit, std::string adapter) {
    postToListener([unit, adapter](AdListener& l) { l.OnBannerClosed(unit, adapter); });
}

void AdManager::OnBannerLeavingApplication(std::string unit, std::string adapter) {
    setInterrupted();
    tracking().LogBannerEvent("ClickBannerAds", adapter, unit);
    logAppsflyer("click_ad", "click_banner_ad");
    postToListener([unit, adapter](AdListener& l) { l.OnBannerLeavingApplication(unit, adapter); });
}

void AdManager::OnBannerValue(float value, int precisionType, std::string currencyCode,
                              std::string unit, std::string adapter) {
    // Counting comes first because the event carries the new count: the third paid banner of a day
    // is logged with ad_number 3.
    const int number = increasePaidBannerNumberToday();
    logAdValueEvent("banner", number, value, precisionType, currencyCode, unit, adapter);
    // The store is written on the main thread. savePaidAdToday reads the counters when it runs, so
    // after two quick events the first save may already hold both.
    engine::mainScheduler().performInMainThread([this] { savePaidAdToday(); });
    postToListener(
        [=](AdListener& l) { l.OnBannerValue(value, precisionType, currencyCode, unit, adapter); });
}

void AdManager::OnInterstitialLoaded(std::string unit, std::string adapter) {
    postToListener([unit, adapter](AdListener& l) { l.OnInterstitialLoaded(unit, adapter); });
}

void AdManager::OnInterstitialFailedLoaded(std::string unit, int errorCode,
                                           std::string errorMessage) {
    logLoadFailure("LoadInterstitialFailed", unit, errorCode, errorMessage);
    postToListener([unit, errorCode, errorMessage](AdListener& l) {
        l.OnInterstitialFailedLoaded(unit, errorCode, errorMessage);
    });
}

void AdManager::OnInterstitialOpening(std::string unit, std::string adapter) {
    logAppsflyer("show_ad", "show_interstitial");
    // Milestones and the listener share one task, so the stored total already includes this
    // interstitial when the listener hears of it, and it is counted even with no listener set.
    engine::mainScheduler().performInMainThread([this, unit, adapter] {
        updateInterstitialEvents(true);
        if (customAdListener) customAdListener->OnInterstitialOpening(unit, adapter);
    });
}

void AdManager::OnInterstitialClosed(std::string unit, std::string adapter) {
    engine::mainScheduler().performInMainThread([this, unit, adapter] {
        runAfterInterstitialCallback();  // the game goes on before anyone else hears of it
        // The pointer is tested after the callback has run, so a listener that the callback sets
        // or clears is respected.
        if (customAdListener) customAdListener->OnInterstitialClosed(unit, adapter);
    });
}

void AdManager::OnInterstitialLeavingApplication(std::string unit, std::string adapter) {
    tracking().LogInterstitialEvent("ClickInterstitialAds", adapter, unit);
    // A tap that leaves the game counts as an interruption, so coming back from the advertiser
    // does not bring up another interstitial.
    setInterrupted();
    logAppsflyer("click_interstitial_ad", "click_ad");
    postToListener(
        [unit, adapter](AdListener& l) { l.OnInterstitialLeavingApplication(unit, adapter); });
}

void AdManager::OnInterstitialValue(float value, int precisionType, std::string currencyCode,
                                    std::string unit, std::string adapter) {
    // Works as in OnBannerValue, with a daily count of its own: interstitials and banners are
    // numbered separately.
    const int number = increasePaidInterstitialNumberToday();
    logAdValueEvent("interstitial", number, value, precisionType, currencyCode, unit, adapter);
    engine::mainScheduler().performInMainThread([this] { savePaidAdToday(); });
    postToListener([=](AdListener& l) {
        l.OnInterstitialValue(value, precisionType, currencyCode, unit, adapter);
    });
}
