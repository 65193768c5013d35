// Shared set-up of the service suites: a fresh process state (store, manual wall clock at 0 in
// UTC+2, singletons), the scheduler drained, and a local host whose analytics, utility and ad
// methods record their calls.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/value.h"
#include "fresh_process.h"
#include "host/local_host.h"
#include "main_loop.h"

namespace services_test {

inline constexpr const char* kFirebase = "com/pelvon/utility/FirebaseAnalyticsHelper";
inline constexpr const char* kFlurry = "com/pelvon/utility/FlurryAnalyticsHelper";
inline constexpr const char* kAppsflyer = "com/pelvon/utility/AppsflyerAnalyticsHelper";
inline constexpr const char* kUtility = "com/pelvon/utility/Utility";
inline constexpr const char* kNetwork = "com/pelvon/utility/Network";
inline constexpr const char* kAds = "sonar/systems/framework/SonarFrameworkFunctions";

class ServicesTest : public ::testing::Test {
public:
    static void setInterstitialLoaded(bool loaded);
    static void setOnline(bool online);

protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the main loop for a few frames, so that posted work happens.
    static void drain(int frames = 3) { test_support::runFrames(frames); }
    // Sets the clock to a local date and time (UTC+2 here, so midnights are not UTC ones).
    void setLocalTime(int year, int month, int day, int hour = 12, int minute = 0);
    // The day-0 moment of the "first session" used by most cases.
    void setJoinDay(int year, int month, int day, int hour = 12);
    // Stores "JoinDate" as the current moment, as the first session does.
    void storeJoinDate();
    // Advances the clock to day `day` after the join day, at noon.
    void goToDay(int day);

    // Events in order, by name, as each helper class received them (with or without parameters).
    static std::vector<std::string> events(const std::string& classPath);
    // Parameter maps of the general service's events of that name, in order.
    static std::vector<engine::ValueMap> parameters(const std::string& name);
    // The last value set per user property on the general service.
    static std::map<std::string, std::string> userProperties();
    static std::vector<LocalHost::Call> hostCalls(const std::string& classPath,
                                                  const std::string& method) {
        return LocalHost::calls(classPath, method);
    }

    // The clock's zone, see setLocalTime.
    static constexpr long kUtcOffset = 2 * 3600;

    test_support::FreshProcess fresh{0, kUtcOffset};
    const std::filesystem::path dir = fresh.dir();
    engine::ManualClock* const clock = fresh.clock.get();
    engine::Seconds joinMidnight = 0;
};

std::string stringArg(const LocalHost::Call& call, std::size_t index = 0);

}  // namespace services_test
