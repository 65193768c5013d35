// The crash-reporting slot. Nothing is sent anywhere yet, so every report is dropped.
#pragma once

#include "tracking/tracking_service.h"

class CrashlyticsTracking : public CrashlyticsTrackingService {
public:
    void Initialize() {}
    void LogEvent(std::string) override {}
    void LogEventWithParameters(std::string, engine::ValueMap) override {}
    TrackingServiceId GetTrackingServiceId() override { return TrackingServiceId::Crashlytics; }
    void LogException(std::string, int, std::string) override {}
};
