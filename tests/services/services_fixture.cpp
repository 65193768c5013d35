/*
 * Prepares the recording host and the clock for the service cases and turns recorded host calls
 * back into event names, parameter maps and user properties. SetUp drains leftover work, registers
 * the host methods and sets the join day; a case then moves the clock, acts and reads the outcome.
 * The readers go through LocalHost's calls afresh each time, so they reflect what is recorded at
 * that moment and keep no state of their own.
 */
#include "services_fixture.h"

#include "engine/store.h"
#include "host/host_bridge.h"

namespace services_test {

namespace {
constexpr const char* kString = "(Ljava/lang/String;)V";
constexpr const char* kTwoStrings = "(Ljava/lang/String;Ljava/lang/String;)V";

// Methods that return something are registered with the value to hand back: by default a phone of
// 360 by 640 dp in DE, online and with no interstitial loaded. A case changes such an answer by
// registering the method again, as setOnline and setInterstitialLoaded do.
void registerHost() {
    for (const char* cls : {kFirebase, kFlurry, kAppsflyer}) {
        LocalHost::registerRecorder(cls, "trackingEvent", kString);
        LocalHost::registerRecorder(cls, "trackingEventWithParameters", kString);
        LocalHost::registerRecorder(cls, "init", kString);
    }
    LocalHost::registerRecorder(kFirebase, "init", "()V");
    LocalHost::registerRecorder(kFirebase, "setUserProperty", kTwoStrings);
    LocalHost::registerRecorder(kFirebase, "setUserId", kString);
    LocalHost::registerRecorder(kFirebase, "setCurrentScreen", kString);
    LocalHost::registerRecorder(kAppsflyer, "startTracking", "()V");
    LocalHost::registerRecorder(kAppsflyer, "setCustomerUserId", kString);

    LocalHost::registerRecorder(kUtility, "getScreenWidthDp", "()I", 360);
    LocalHost::registerRecorder(kUtility, "getScreenHeightDp", "()I", 640);
    LocalHost::registerRecorder(kUtility, "isTablet", "()Z", false);
    LocalHost::registerRecorder(kUtility, "getDeviceCountry", "()Ljava/lang/String;",
                                std::string("DE"));
    LocalHost::registerRecorder(kUtility, "getAdvertisingID", "()Ljava/lang/String;",
                                std::string("ad-id-1"));
    LocalHost::registerRecorder(kUtility, "isLimitedAdTracking", "()Z", false);
    LocalHost::registerRecorder(kUtility, "setCurrentSceneName", kString);
    LocalHost::registerRecorder(kUtility, "setCurrentActionName", kString);
    ServicesTest::setOnline(true);

    for (const char* m : {"InitAdmob", "ShowBanner", "HideBanner", "LoadInterstitial",
                          "ShowInterstitial", "ShowInHouseAd"}) {
        LocalHost::registerRecorder(kAds, m, "()V");
    }
    for (const char* m : {"InitBanner", "InitInterstitial", "LoadInHouseAd"}) {
        LocalHost::registerRecorder(kAds, m, kString);
    }
    LocalHost::registerRecorder(kAds, "SetAdMute", "(Z)V");
    LocalHost::registerRecorder(kAds, "SetInterstitialCacheDuration", "(I)V");
    ServicesTest::setInterstitialLoaded(false);
}
}  // namespace

// An index past the end and an argument of another type both give an empty string, so a caller
// cannot tell them from an argument that is really empty.
std::string stringArg(const LocalHost::Call& call, std::size_t index) {
    if (index >= call.args.size()) return {};
    const auto* s = std::get_if<std::string>(&call.args[index]);
    return s ? *s : std::string();
}

// Draining first gets rid of work posted before this case. Setting the join day last leaves the
// clock at noon on 10 March 2024.
void ServicesTest::SetUp() {
    drain();
    registerHost();
    setJoinDay(2024, 3, 10);
}

// Runs what the case posted while the fixture's members still exist.
void ServicesTest::TearDown() {
    drain();
}

void ServicesTest::setLocalTime(int year, int month, int day, int hour, int minute) {
    clock->set(static_cast<double>(clock->localMoment(year, month, day, hour, minute)));
}

// Keeps the midnight of the join day apart from the clock, so goToDay counts from midnight
// whatever the hour of the first session.
void ServicesTest::setJoinDay(int year, int month, int day, int hour) {
    setLocalTime(year, month, day, hour);
    joinMidnight = clock->localMoment(year, month, day);
}

// Reads the clock as it stands, so call it after setJoinDay and before goToDay if the stored date
// is to be the join day.
void ServicesTest::storeJoinDate() {
    engine::store().setInt("JoinDate", static_cast<int>(clock->nowSeconds()));
}

// Sets an absolute time rather than adding to the clock: day 1 is joinMidnight + 86400 + 43200 s,
// noon on 11 March for the default join day. A smaller or negative day therefore moves the clock
// back.
void ServicesTest::goToDay(int day) {
    clock->set(static_cast<double>(joinMidnight + day * 86400 + 12 * 3600));
}

std::vector<std::string> ServicesTest::events(const std::string& classPath) {
    std::vector<std::string> names;
    // Walks the calls of the whole class, not of one method, so events with and without parameters
    // keep their common order.
    for (const LocalHost::Call& call : LocalHost::calls(classPath)) {
        if (call.method == "trackingEvent") {
            names.push_back(stringArg(call));
        } else if (call.method == "trackingEventWithParameters") {
            // Expects event_name in each recorded map, whereas parameters() checks for it first.
            names.push_back(
                HostBridge::fromJsonText(stringArg(call)).asMap().at("event_name").asString());
        }
    }
    return names;
}

// Events sent without parameters go through trackingEvent and are not found here. The maps
// returned still contain event_name itself.
std::vector<engine::ValueMap> ServicesTest::parameters(const std::string& name) {
    std::vector<engine::ValueMap> maps;
    for (const LocalHost::Call& call : LocalHost::calls(kFirebase, "trackingEventWithParameters")) {
        engine::Value value = HostBridge::fromJsonText(stringArg(call));
        if (value.asMap().count("event_name") &&
            value.asMap().at("event_name").asString() == name) {
            maps.push_back(value.asMap());
        }
    }
    return maps;
}

std::map<std::string, std::string> ServicesTest::userProperties() {
    std::map<std::string, std::string> properties;
    for (const LocalHost::Call& call : LocalHost::calls(kFirebase, "setUserProperty")) {
        properties[stringArg(call, 0)] = stringArg(call, 1);
    }
    return properties;
}

void ServicesTest::setInterstitialLoaded(bool loaded) {
    LocalHost::registerRecorder(kAds, "IsInterstitialLoaded", "()Z", loaded);
}

void ServicesTest::setOnline(bool online) {
    LocalHost::registerRecorder(kNetwork, "isInternetConnectionEnableJNI", "()Z", online);
}

}  // namespace services_test
