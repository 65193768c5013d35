// One analytics service: a small adapter over one host analytics library.
#pragma once

#include <string>

#include "engine/value.h"

enum class TrackingServiceId { Firebase = 1, Flurry = 2, Appsflyer = 3, Crashlytics = 4 };

// TrackingManager owns services through pointers to this type, hence the virtual destructor.
// Events must be implemented; the calls with empty bodies are optional, so a service that lacks
// the feature ignores them.
class TrackingService {
public:
    virtual ~TrackingService() = default;
    virtual void LogEvent(std::string name) = 0;
    virtual void LogEventWithParameters(std::string name, engine::ValueMap parameters) = 0;
    virtual void SetUserProperty(std::string name, std::string value) {
        (void)name;
        (void)value;
    }
    virtual void SetUserId(std::string id) { (void)id; }
    virtual TrackingServiceId GetTrackingServiceId() = 0;
    virtual void LogScreenView(std::string screenName) { (void)screenName; }
};

// A separate type because TrackingManager keeps these in their own list and needs LogException on
// each.
class CrashlyticsTrackingService : public TrackingService {
public:
    virtual void LogException(std::string name, int code, std::string message) = 0;
};
