/*
 * Forwards each call to the Java class in kClassPath through HostBridge and keeps no state of its
 * own. Initialize hands over the key and then starts tracking; TrackAppLaunch can be called again
 * later, as TrackingManager does when the app regains focus.
 */
#include "tracking/appsflyer_tracking.h"

#include "event_parameters.h"
#include "host/host_bridge.h"

void AppsflyerTracking::Initialize(const std::string& devKey) {
    HostBridge::jniCommonVoidCall("init", kClassPath, devKey);
    // Follows "init" so that the host has the key before tracking starts.
    TrackAppLaunch();
}

void AppsflyerTracking::LogEvent(std::string name) {
    HostBridge::jniCommonVoidCall("trackingEvent", kClassPath, name);
}

void AppsflyerTracking::LogEventWithParameters(std::string name, engine::ValueMap parameters) {
    HostBridge::jniCommonVoidCall("trackingEventWithParameters", kClassPath,
                                  tracking::eventParameters(name, std::move(parameters)));
}

void AppsflyerTracking::SetUserId(std::string id) {
    HostBridge::jniCommonVoidCall("setCustomerUserId", kClassPath, id);
}

void AppsflyerTracking::TrackAppLaunch() {
    HostBridge::jniCommonVoidCall("startTracking", kClassPath);
}
