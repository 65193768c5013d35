// Display names of the ad networks, recognised by a fragment of the mediation adapter's class.
#include <algorithm>

#include "tracking/tracking_manager.h"

// Paired by index with mAdNetworkNames below, so add to both at the same position. The fragments
// must be lower case, since they are searched for in a lowered class name.
const std::vector<std::string> TrackingManager::mAdNetworkClassNames = {
    "admob", "vungle", "applovin", "unity", "facebook", "adcolony", "ironsource", "criteo"};
const std::vector<std::string> TrackingManager::mAdNetworkNames = {
    "Google", "Vungle", "Applovin", "UnityAds", "Facebook", "AdColony", "IronSource", "Criteo"};

// An empty class name gives "UNKNOWN", while one that matches no fragment is returned unchanged,
// so a new network still shows up in reports.
std::string TrackingManager::convertAdNetworkName(const std::string& adapterClassName) {
    if (adapterClassName.empty()) return "UNKNOWN";
    std::string lower = adapterClassName;
    // Lowers ASCII letters only, so the result does not depend on the locale.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    // The first fragment found wins, so table order matters when a name holds two. A class ending
    // in "FacebookAdapter" gives "Facebook", unless "admob" also occurs in it, which gives
    // "Google".
    for (std::size_t i = 0; i < mAdNetworkClassNames.size() && i < mAdNetworkNames.size(); ++i) {
        if (lower.find(mAdNetworkClassNames[i]) != std::string::npos) return mAdNetworkNames[i];
    }
    return adapterClassName;
}

void TrackingManager::LogBannerEvent(const std::string& name, const std::string& adapter,
                                     const std::string& unit) {
    LogEventWithParameters(name, {{"ad_network", convertAdNetworkName(adapter)},
                                  {"screen_name", GetCurrentSceneName()},
                                  {"admob_ad_unit", unit}});
}

void TrackingManager::LogInterstitialEvent(const std::string& name, const std::string& adapter,
                                           const std::string& unit) {
    LogEventWithParameters(name, {{"ad_network", convertAdNetworkName(adapter)},
                                  {"action_name", GetCurrentActionName()},
                                  {"admob_ad_unit", unit}});
}
