// "view_N_inters_in_D_days": many interstitials seen early, each logged once per installation.
#include <array>
#include <cstdio>

#include "ads/ad_manager.h"
#include "engine/store.h"
#include "host/pelvon_utility.h"
#include "tracking/tracking_manager.h"

namespace {
// Paired by index with the day list: 30 views by day 3, 50 by day 7, 75 by day 14. Keep both
// ascending, since the early returns below use the first count as the lowest and the last day as
// the highest.
constexpr std::array sInterstitialCountList = {30, 50, 75};
constexpr std::array sInterstitialDayList = {3, 7, 14};
}  // namespace

void AdManager::updateInterstitialEvents(bool increase) {
    engine::KeyValueStore& store = engine::store();
    int total = store.getInt("total_showed_interstitial_count", 0);
    if (increase) store.setInt("total_showed_interstitial_count", ++total);
    if (total < sInterstitialCountList[0]) return;
    const int days = PelvonUtility::getDaysSinceFirstOpen();
    if (days > sInterstitialDayList.back()) return;
    for (std::size_t i = 0; i < sInterstitialCountList.size(); ++i) {
        // With 55 views on day 5, the first pair is too late (5 > 3), the second is logged and the
        // third is short of 75.
        if (total < sInterstitialCountList[i] || days > sInterstitialDayList[i]) continue;
        char name[64];
        std::snprintf(name, sizeof name, "view_%d_inters_in_%d_days", sInterstitialCountList[i],
                      sInterstitialDayList[i]);
        if (store.getBool(name, false)) continue;
        TrackingManager::GetInstance()->LogEvent(name);
        // The event's own name is the store key that stops it from being logged again.
        store.setBool(name, true);
        store.flush();
    }
}
