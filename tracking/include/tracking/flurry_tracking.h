// General analytics service that only takes events.
#pragma once

#include "tracking/tracking_service.h"

class FlurryTracking : public TrackingService {
public:
    static constexpr const char* kClassPath = "com/pelvon/utility/FlurryAnalyticsHelper";

    // The key goes to the host unchanged; it is never kept or logged here.
    void Initialize(const std::string& apiKey);
    void LogEvent(std::string name) override;
    void LogEventWithParameters(std::string name, engine::ValueMap parameters) override;
    TrackingServiceId GetTrackingServiceId() override { return TrackingServiceId::Flurry; }
};
