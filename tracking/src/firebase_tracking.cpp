/*
 * Forwards each call to the Java class in kClassPath through HostBridge, keeping nothing on this
 * side. Plain events go as a bare name, while events with parameters go as one map that also holds
 * the name.
 */
#include "tracking/firebase_tracking.h"

#include "event_parameters.h"
#include "host/host_bridge.h"

void FirebaseTracking::Initialize() {
    HostBridge::jniCommonVoidCall("init", kClassPath);
}

void FirebaseTracking::LogEvent(std::string name) {
    HostBridge::jniCommonVoidCall("trackingEvent", kClassPath, name);
}

void FirebaseTracking::LogEventWithParameters(std::string name, engine::ValueMap parameters) {
    // eventParameters drops values that are not an int, double, bool or string, so nested maps and
    // lists do not reach the host.
    HostBridge::jniCommonVoidCall("trackingEventWithParameters", kClassPath,
                                  tracking::eventParameters(name, std::move(parameters)));
}

void FirebaseTracking::SetUserProperty(std::string name, std::string value) {
    HostBridge::jniCommonVoidCall("setUserProperty", kClassPath, name, value);
}

void FirebaseTracking::SetUserId(std::string id) {
    HostBridge::jniCommonVoidCall("setUserId", kClassPath, id);
}

void FirebaseTracking::LogScreenView(std::string screenName) {
    // The host's method has a different name from this one; the string must match the Java side,
    // as the compiler cannot check it.
    HostBridge::jniCommonVoidCall("setCurrentScreen", kClassPath, screenName);
}
