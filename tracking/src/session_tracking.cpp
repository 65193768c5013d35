// Sessions, retention days and the user properties that segment users.
#include <array>
#include <cstdio>
#include <ctime>

#include "engine/clock.h"
#include "engine/store.h"
#include "host/pelvon_utility.h"
#include "tracking/appsflyer_tracking.h"
#include "tracking/tracking_manager.h"

namespace {

constexpr double kSessionGapSeconds = 1800;  // away for 30 minutes or more: a new session
// After this session number neither session nor retention events are sent, though the Retained_Day
// properties are still updated.
constexpr int kLastSessionWithEvents = 29;
constexpr std::array kRetentionDays = {1, 3, 7, 14, 21, 28, 30};

// `pattern` must take exactly one int. Text beyond 63 characters would be cut off.
std::string format(const char* pattern, int n) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

// The tests run in rising order, so each bucket starts where the last ended: day 7 is "UD7", day 8
// "UD14" and day 29 "LOYAL".
const char* retentionBucket(int day) {
    if (day == 0) return "NEW";
    if (day <= 7) return "UD7";  // negative days (clock set back) land here too
    if (day <= 14) return "UD14";
    if (day <= 28) return "UD28";
    return "LOYAL";
}

}  // namespace

void TrackingManager::AppDidFinishLaunching() {
    updateSessions();
    updateUserProperty_DeviceGroup();
    updateUserProperty_Country();
    updateUserProperty_LimitedAdTracking();
}

void TrackingManager::AppEnterBackground() {
    // updateSessions later measures the time away from this moment.
    engine::store().setDouble("enter_background_start_time", engine::clock().now());
}

void TrackingManager::AppEnterForeground() {
    updateSessions();
}

// Regaining focus reports a launch to AppsFlyer again; losing it does nothing.
void TrackingManager::AppFocusChanged(bool hasFocus) {
    if (!hasFocus) return;
    auto it = specialServices.find(TrackingServiceId::Appsflyer);
    if (it == specialServices.end()) return;
    // TrackAppLaunch is not in the base interface, and another kind of service may be registered
    // under this id; the cast then gives null and nothing is called.
    if (auto* appsflyer = dynamic_cast<AppsflyerTracking*>(it->second.get())) {
        appsflyer->TrackAppLaunch();
    }
}

// Runs at launch and on each return to the foreground, and counts a session only if the app was
// away long enough. With no stored time the gap is the whole clock value, so the very first launch
// counts as session 1.
void TrackingManager::updateSessions() {
    engine::KeyValueStore& store = engine::store();
    const double now = engine::clock().now();
    // A clock set back makes the gap negative: the time away is unknown, so it is a new session
    // rather than one lost.
    const double gap = now - store.getDouble("enter_background_start_time", 0.0);
    if (gap >= kSessionGapSeconds || gap < 0) {
        const int previous = store.getInt("launch_session", 0);
        // Only the first session ever sets the join date.
        if (previous == 0) updateUserProperty_JoinDate();
        const int session = previous + 1;
        store.setInt("launch_session", session);
        // Written out before the reports, so a process killed during them does not use the same
        // session number twice.
        store.flush();
        const int day = PelvonUtility::getDaysSinceFirstOpen();
        updateUserProperty_RetainedDay(day);
        if (session <= kLastSessionWithEvents) {
            if (session == 2) {
                // Both can fire: a second session on day 1 logs d1 and d2, one on day 2 logs only
                // d2.
                if (day <= 1) logEverywhere("open_2nd_session_d1");
                if (day <= 2) logEverywhere("open_2nd_session_d2");
            }
            updateRetainedDayEvents(day);
            updateSessionEvents(session, day);
        }
    }
    // Moved forward even when no session was counted. A foreground call straight after launch thus
    // sees a gap near zero and does not count a second session.
    store.setDouble("enter_background_start_time", now);
    store.flush();
}

// Only an exact day matches: a user who is away on day 7 and returns on day 8 gets no event for
// day 7.
void TrackingManager::updateRetainedDayEvents(int day) {
    bool listed = false;
    for (int d : kRetentionDays) listed = listed || d == day;
    if (!listed) return;
    const std::string name = format("retained_user_day_%d", day);
    engine::KeyValueStore& store = engine::store();
    // The event's name doubles as its store key, for example "retained_user_day_3", so several
    // sessions on one day report it once. Renaming the event would also lose the record that it
    // was sent.
    if (store.getBool(name, false)) return;
    logEverywhere(name);
    store.setBool(name, true);
    store.flush();
}

// Needs no stored flag, as each session number is passed only once. Session 10 on day 2 logs both
// "start_10th_session" and "tspu_d3_10"; session 7 has only the second kind.
void TrackingManager::updateSessionEvents(int session, int day) {
    if (session == 10 || session == 13 || session == 15 || session == 20) {
        logEverywhere(format("start_%dth_session", session));
    }
    if (day <= 3 && (session == 7 || session == 10 || session == 13)) {
        logEverywhere(format("tspu_d3_%d", session));
    }
}

void TrackingManager::updateUserProperty_JoinDate() {
    const engine::WallClock& clock = engine::clock();
    const engine::Seconds now = clock.nowSeconds();
    // Stored as an int, as the key has always been kept: good until 2038 on every target.
    engine::store().setInt("JoinDate", static_cast<int>(now));
    // The date is the user's local one, while the stored value is the plain seconds count.
    const std::tm local = clock.toLocal(now);
    char date[16];
    std::strftime(date, sizeof date, "%Y%m%d", &local);
    SetUserProperty("JoinDate", date);
}

void TrackingManager::updateUserProperty_RetainedDay(int day) {
    // Two properties from one number: day 10 gives the bucket "UD14" and the exact value "10".
    SetUserProperty("Retained_Day", retentionBucket(day));
    SetUserProperty("RetainedDays", format("%d", day));
}

void TrackingManager::updateUserProperty_DeviceGroup() {
    char device[64];
    // Gives values such as "Phone_411_731", with the size in dp rather than pixels.
    std::snprintf(device, sizeof device, "%s_%d_%d", PelvonUtility::isTablet ? "Tablet" : "Phone",
                  PelvonUtility::screenWidthDp, PelvonUtility::screenHeightDp);
    SetUserProperty("Device", device);
}

void TrackingManager::updateUserProperty_Country() {
    SetUserProperty("Country", PelvonUtility::getCountry());
}

void TrackingManager::updateUserProperty_LimitedAdTracking() {
    SetUserProperty("LimitedAdTracking", PelvonUtility::isLimitedAdTracking() ? "true" : "false");
}

void TrackingManager::onCountryFound(const std::string& country) {
    // A non-empty value here makes getCountryByAPI return early from then on, so the lookup is not
    // sent again.
    engine::store().setString("ip_api_my_country", country);
    // Uses the same property name as updateUserProperty_Country, so the looked-up country replaces
    // the one the host reported at launch.
    SetUserProperty("Country", country);
}
