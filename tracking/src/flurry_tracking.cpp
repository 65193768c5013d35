/*
 * Forwards the key and the events to the Java class in kClassPath through HostBridge. User ids,
 * properties and screen views are not overridden, so they end in the empty defaults of
 * TrackingService.
 */
#include "tracking/flurry_tracking.h"

#include "event_parameters.h"
#include "host/host_bridge.h"

void FlurryTracking::Initialize(const std::string& apiKey) {
    HostBridge::jniCommonVoidCall("init", kClassPath, apiKey);
}

void FlurryTracking::LogEvent(std::string name) {
    HostBridge::jniCommonVoidCall("trackingEvent", kClassPath, name);
}

void FlurryTracking::LogEventWithParameters(std::string name, engine::ValueMap parameters) {
    HostBridge::jniCommonVoidCall("trackingEventWithParameters", kClassPath,
                                  tracking::eventParameters(name, std::move(parameters)));
}
