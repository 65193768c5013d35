// General analytics service: events, user properties, the user id and screen views.
#pragma once

#include "tracking/tracking_service.h"

// Overrides every optional call of TrackingService, so properties, ids and screen views reach the
// host instead of the empty defaults.
class FirebaseTracking : public TrackingService {
public:
    static constexpr const char* kClassPath = "com/pelvon/utility/FirebaseAnalyticsHelper";

    // Not part of the base interface: call it through the concrete type, before ownership passes
    // on as a TrackingService.
    void Initialize();
    void LogEvent(std::string name) override;
    void LogEventWithParameters(std::string name, engine::ValueMap parameters) override;
    void SetUserProperty(std::string name, std::string value) override;
    void SetUserId(std::string id) override;
    TrackingServiceId GetTrackingServiceId() override { return TrackingServiceId::Firebase; }
    void LogScreenView(std::string screenName) override;
};
