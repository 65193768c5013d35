// Attribution service: hears only the events addressed to it, and reports the install's
// attribution back through onConversionDataSuccess (tracking/tracking_callbacks.h).
#pragma once

#include "tracking/tracking_service.h"

class AppsflyerTracking : public TrackingService {
public:
    static constexpr const char* kClassPath = "com/pelvon/utility/AppsflyerAnalyticsHelper";

    // The key goes to the host unchanged; it is never kept or logged here.
    void Initialize(const std::string& devKey);
    void LogEvent(std::string name) override;
    void LogEventWithParameters(std::string name, engine::ValueMap parameters) override;
    void SetUserId(std::string id) override;
    TrackingServiceId GetTrackingServiceId() override { return TrackingServiceId::Appsflyer; }
    void TrackAppLaunch();
};
