// Paid impressions per day and the paid-value event.
#include "ads/ad_manager.h"
#include "engine/store.h"
#include "host/pelvon_utility.h"
#include "tracking/tracking_manager.h"

void AdManager::logAdValueEvent(const std::string& adFormat, int adNumber, float value,
                                int precisionType, const std::string& currencyCode,
                                const std::string& unit, const std::string& adapter) {
    // The amount is widened to double once and sent under two keys, as is the currency, so both
    // pairs always agree.
    const double estimated = value;
    TrackingManager::GetInstance()->LogEventWithParameters(
        "pelvon_ad_value", {{"ad_format", adFormat},
                            {"ad_number", adNumber},
                            {"admob_estimated_value", estimated},
                            {"admob_value_currency", currencyCode},
                            {"admob_precision_type", precisionType},
                            {"admob_ad_unit", unit},
                            {"mediation_adapter_classname", adapter},
                            {"value", estimated},
                            {"currency", currencyCode}});
}

void AdManager::resetCountersIfNewDay(int today) {
    // `today` is a count of days since the first open, not a calendar date. Any difference resets,
    // a step backwards included: with lastOpenDate 4 and today 5 both counters become 0, and
    // further calls that day return here.
    if (today == lastOpenDate) return;
    paidBannerNumberToday = 0;
    paidInterstitialNumberToday = 0;
    lastOpenDate = today;
}

void AdManager::loadPaidAdToday() {
    engine::KeyValueStore& store = engine::store();
    std::lock_guard lock(sharedMutex);
    lastOpenDate = store.getInt("last_open_date", 0);
    paidBannerNumberToday = store.getInt("paid_banner_number_today", 0);
    paidInterstitialNumberToday = store.getInt("paid_interstitial_number_today", 0);
    // The stored counts belong to the stored day, so the check comes after all three are read:
    // counts saved on day 4 and loaded on day 5 start again at 0.
    resetCountersIfNewDay(PelvonUtility::getDaysSinceFirstOpen());
}

void AdManager::checkAndResetPaidAdTodayIfNeeded() {
    // std::mutex is not recursive, so methods that already hold the lock must call
    // resetCountersIfNewDay directly and not this method.
    std::lock_guard lock(sharedMutex);
    resetCountersIfNewDay(PelvonUtility::getDaysSinceFirstOpen());
}

int AdManager::getPaidBannerNumberToday() {
    std::lock_guard lock(sharedMutex);
    // Reading can reset as well, so a game left running into a new day does not report the
    // previous day's count.
    resetCountersIfNewDay(PelvonUtility::getDaysSinceFirstOpen());
    return paidBannerNumberToday;
}

int AdManager::getPaidInterstitialNumberToday() {
    std::lock_guard lock(sharedMutex);
    resetCountersIfNewDay(PelvonUtility::getDaysSinceFirstOpen());
    return paidInterstitialNumberToday;
}

int AdManager::increasePaidBannerNumberToday() {
    std::lock_guard lock(sharedMutex);
    // The day check and the increment share one lock, so no other thread gets in between, and the
    // first paid banner of a new day gives 1.
    resetCountersIfNewDay(PelvonUtility::getDaysSinceFirstOpen());
    return ++paidBannerNumberToday;
}

int AdManager::increasePaidInterstitialNumberToday() {
    std::lock_guard lock(sharedMutex);
    resetCountersIfNewDay(PelvonUtility::getDaysSinceFirstOpen());
    return ++paidInterstitialNumberToday;
}

void AdManager::savePaidAdToday() {
    int day, banners, interstitials;
    {
        // Copies the three values together so that the counts match their day, then writes them
        // without the lock so that the host thread is not held up by the store.
        std::lock_guard lock(sharedMutex);
        day = lastOpenDate;
        banners = paidBannerNumberToday;
        interstitials = paidInterstitialNumberToday;
    }
    engine::KeyValueStore& store = engine::store();
    store.setInt("last_open_date", day);
    store.setInt("paid_banner_number_today", banners);
    store.setInt("paid_interstitial_number_today", interstitials);
}
