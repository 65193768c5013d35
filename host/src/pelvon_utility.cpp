/*
 * Passes application events to the installed services, reads device facts from the host through
 * HostBridge, and holds screen and interstitial settings in static fields. setServices must come
 * before initPelvonServices, which fails without it; the event methods merely skip the services
 * when there are none. Interstitial settings travel from the key-value store through
 * updateInterstitialConfigs into the fields, from which getInterstitialRefreshRate picks one by
 * the current network state.
 */
#include "host/pelvon_utility.h"

#include <blockgame/build_settings.h>

#include <cmath>
#include <ctime>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/store.h"
#include "host/host_bridge.h"
#include "host/network.h"

namespace {

constexpr const char* kUtilityClass = "com/pelvon/utility/Utility";
// Lower bounds used by updateInterstitialConfigs. They also catch a stored 0, which is what
// RemoteConfigManager writes for a number missing from an answer.
constexpr int kMinRefreshRate = 30;
constexpr int kMinCacheDuration = 1800;

// The pointer is not owned: whoever calls setServices keeps the object alive until another
// pointer, or null, is installed.
PelvonUtility::Services*& installed() {
    static PelvonUtility::Services* services = nullptr;
    return services;
}

// Lifecycle listeners in their fixed order: tracking, ads, registration.
template <typename F>
void forEachListener(F&& f) {
    PelvonUtility::Services* s = installed();
    if (!s) return;
    for (ApplicationStateListener* l : {&s->tracking(), &s->ads(), &s->pelvonService()}) f(*l);
}

std::string hostString(const char* method) {
    return HostBridge::jniCommonStringCall(method, kUtilityClass);
}

}  // namespace

namespace {
constexpr int kStartWidthDp = 320;
constexpr int kStartHeightDp = 480;
constexpr int kStartRefreshRate = 30;
constexpr int kStartCacheDuration = 7200;
}  // namespace

int PelvonUtility::screenWidthDp = kStartWidthDp;
int PelvonUtility::screenHeightDp = kStartHeightDp;
bool PelvonUtility::isTablet = false;
// Atomic, so other threads may read it while the focus changes. The settings around it are plain
// fields without that guarantee.
std::atomic<bool> PelvonUtility::isActive{false};
int PelvonUtility::interstitialRefreshRate = kStartRefreshRate;
int PelvonUtility::interstitialRefreshRateNoWifi = kStartRefreshRate;
int PelvonUtility::interstitialMaxCacheDuration = kStartCacheDuration;

// Puts back the starting values and forgets the services without deleting them. The key-value
// store is left as it is.
void PelvonUtility::resetForTesting() {
    installed() = nullptr;
    screenWidthDp = kStartWidthDp;
    screenHeightDp = kStartHeightDp;
    isTablet = false;
    isActive = false;
    interstitialRefreshRate = kStartRefreshRate;
    interstitialRefreshRateNoWifi = kStartRefreshRate;
    interstitialMaxCacheDuration = kStartCacheDuration;
}

void PelvonUtility::setServices(Services* services) {
    installed() = services;
}

bool PelvonUtility::hasServices() {
    return installed() != nullptr;
}

bool PelvonUtility::initPelvonServices(RemoteConfigListener* remoteConfigListener,
                                       AdListener* adListener) {
    Services* s = installed();
    if (!s) {
        engine::logLine(
            "PelvonUtility: no services installed (tracking, remote config, ads, registration); "
            "call installPelvonServices() before initPelvonServices()");
        return false;
    }
    // The screen fields are filled before any service starts, so the services can already read
    // them during their own initialisation.
    updateScreenSize();
    s->initTracking();
    s->initRemoteConfig(remoteConfigListener);
    s->initAds(adListener);
    return true;
}

void PelvonUtility::appDidFinishLaunching() {
    forEachListener([](ApplicationStateListener& l) { l.AppDidFinishLaunching(); });
    // Comes after the listeners, so all three have handled the launch before the configuration is
    // requested.
    if (Services* s = installed()) s->loadRemoteConfig(false);
}

void PelvonUtility::appEnterForeground() {
    forEachListener([](ApplicationStateListener& l) { l.AppEnterForeground(); });
}

void PelvonUtility::appEnterBackground() {
    forEachListener([](ApplicationStateListener& l) { l.AppEnterBackground(); });
}

void PelvonUtility::appFocusChanged(bool hasFocus) {
    // Set before the listeners run, so one that reads isActive sees the new state. It is set even
    // when no services are installed.
    isActive = hasFocus;
    forEachListener([hasFocus](ApplicationStateListener& l) { l.AppFocusChanged(hasFocus); });
}

void PelvonUtility::onTutorialCompleted() {
    if (Services* s = installed()) s->onTutorialCompleted();
}

void PelvonUtility::onGameCompleted(bool isNewHighScore) {
    if (Services* s = installed()) s->onGameCompleted(isNewHighScore);
}

// Counts from local midnight of the join day, not from the join time. Someone who joined at 23:00
// is at day 1 an hour later: 86400 seconds since that midnight, divided by 86400. A missing
// JoinDate reads as 0, so the count then starts at the epoch and is very large.
int PelvonUtility::getDaysSinceFirstOpen() {
    const engine::WallClock& clock = engine::clock();
    const engine::Seconds join = engine::store().getInt("JoinDate", 0);
    const engine::Seconds now = clock.nowSeconds();
    std::tm day = clock.toLocal(join);
    day.tm_hour = 0;
    day.tm_min = 0;
    day.tm_sec = 0;
    const engine::Seconds midnight = clock.fromLocal(day);
    return static_cast<int>(std::trunc(static_cast<double>(now - midnight) / 86400.0));
}

std::string PelvonUtility::getAppVersion() {
    return blockgame::settings::kAppVersionName;
}

std::string PelvonUtility::getCountry() {
    std::string country = engine::store().getString("ip_api_my_country", "");
    // The stored country wins; the host is asked only when there is none.
    return country.empty() ? getDeviceCountry() : country;
}

std::string PelvonUtility::getAppName() {
    return hostString("getAppName");
}
std::string PelvonUtility::getAppPackageName() {
    return hostString("getAppPackageName");
}
std::string PelvonUtility::getDeviceCountry() {
    return hostString("getDeviceCountry");
}
std::string PelvonUtility::getDeviceModel() {
    return hostString("getDeviceModel");
}
std::string PelvonUtility::getDeviceOSVersion() {
    return hostString("getDeviceOSVersion");
}

// The fields keep these values until the next call, so a later change of screen size is not seen
// by itself.
void PelvonUtility::updateScreenSize() {
    screenWidthDp = HostBridge::jniCommonIntCall("getScreenWidthDp", kUtilityClass);
    screenHeightDp = HostBridge::jniCommonIntCall("getScreenHeightDp", kUtilityClass);
    isTablet = HostBridge::jniCommonBoolCall("isTablet", kUtilityClass);
}

bool PelvonUtility::isLimitedAdTracking() {
    const std::string id = hostString("getAdvertisingID");
    const bool limited = HostBridge::jniCommonBoolCall("isLimitedAdTracking", kUtilityClass);
    // An empty advertising id counts as limited, whatever the host's own flag says. Both questions
    // are put to the host on each call.
    return limited || id.empty();
}

void PelvonUtility::setSceneName(const std::string& name) {
    HostBridge::jniCommonVoidCall("setCurrentSceneName", kUtilityClass, name);
}

void PelvonUtility::setActionName(const std::string& name) {
    HostBridge::jniCommonVoidCall("setCurrentActionName", kUtilityClass, name);
}

void PelvonUtility::findAndReplaceAll(std::string& text, const std::string& from,
                                      const std::string& to) {
    if (from.empty()) return;  // would match everywhere forever
    std::size_t pos = text.find(from);
    while (pos != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Continues behind the inserted text, so a replacement that contains the searched text is
        // not replaced again: "a" to "aa" turns "aba" into "aabaa" and ends.
        pos = text.find(from, pos + to.size());
    }
}

void PelvonUtility::updateInterstitialConfigs() {
    engine::KeyValueStore& store = engine::store();
    // The fallback serves only a key that was never stored. A stored 0 is returned as 0 and then
    // raised to the minimum below.
    interstitialRefreshRate = store.getInt("interstitial_refresh_rate", 30);
    interstitialRefreshRateNoWifi = store.getInt("interstitial_refresh_rate_no_wifi", 30);
    interstitialMaxCacheDuration = store.getInt("interstitial_max_cache_duration", 7200);
    if (interstitialRefreshRate < kMinRefreshRate) interstitialRefreshRate = kMinRefreshRate;
    if (interstitialRefreshRateNoWifi < kMinRefreshRate) {
        interstitialRefreshRateNoWifi = kMinRefreshRate;
    }
    if (interstitialMaxCacheDuration < kMinCacheDuration) {
        interstitialMaxCacheDuration = kMinCacheDuration;
    }
    // Comes last so that the services receive the bounded duration: a stored 600 reaches them as
    // 1800.
    if (Services* s = installed()) s->setInterstitialCacheDuration(interstitialMaxCacheDuration);
}

int PelvonUtility::getInterstitialRefreshRate() {
    // The network is checked on each call, so the rate can switch between two calls without a new
    // configuration.
    return Network::isNetworkAvailable() ? interstitialRefreshRate : interstitialRefreshRateNoWifi;
}
