/*
 * Fans tracking calls out to three separate groups of services: a general list, a map keyed by
 * service id, and a crash-reporting list. Initialize fills all three, and each logging method then
 * loops over or looks up just its own group, so a call made before that reaches no service. The
 * scene and action names are separate state, guarded by one mutex and also passed on to
 * PelvonUtility.
 */
#include "tracking/tracking_manager.h"

#include <blockgame/build_settings.h>

#include "host/pelvon_utility.h"
#include "tracking/appsflyer_tracking.h"
#include "tracking/crashlytics_tracking.h"
#include "tracking/firebase_tracking.h"
#include "tracking/flurry_tracking.h"

// constinit forces compile-time initialization, so the holder is ready before any dynamic static
// initializer runs.
constinit engine::Singleton<TrackingManager> TrackingManager::mInstance;

void TrackingManager::Initialize() {
    // A repeat call would append the list services again and send each of their events twice.
    if (initialized) return;
    auto firebase = std::make_unique<FirebaseTracking>();
    firebase->Initialize();
    AddTrackingService(std::move(firebase));

    auto appsflyer = std::make_unique<AppsflyerTracking>();
    appsflyer->Initialize(blockgame::settings::kAppsFlyerDevKey);
    // Stored by id and not in the general list, so LogEvent doesn't reach it.
    AddSpecialTrackingService(TrackingServiceId::Appsflyer, std::move(appsflyer));

    auto flurry = std::make_unique<FlurryTracking>();
    flurry->Initialize(blockgame::settings::kFlurryApiKey);
    AddTrackingService(std::move(flurry));

    auto crashlytics = std::make_unique<CrashlyticsTracking>();
    crashlytics->Initialize();
    AddCrashlyticsTrackingService(std::move(crashlytics));

    // Has to follow the registrations above, because SetUserProperty loops over the services
    // present at that moment and keeps nothing for later ones.
    SetUserProperty("Version", PelvonUtility::getAppVersion());
    getCountryByAPI();
    initialized = true;
}

void TrackingManager::AddTrackingService(std::unique_ptr<TrackingService> service) {
    if (service) services.push_back(std::move(service));
}

void TrackingManager::AddSpecialTrackingService(TrackingServiceId id,
                                                std::unique_ptr<TrackingService> service) {
    // Takes ownership; a second service under the same id replaces and destroys the first, whereas
    // the list variants keep both.
    if (service) specialServices[id] = std::move(service);
}

void TrackingManager::AddCrashlyticsTrackingService(
    std::unique_ptr<CrashlyticsTrackingService> service) {
    if (service) crashlyticsServices.push_back(std::move(service));
}

void TrackingManager::LogEvent(const std::string& name) {
    for (auto& s : services) s->LogEvent(name);
}

void TrackingManager::LogEventWithParameters(const std::string& name,
                                             const engine::ValueMap& parameters) {
    for (auto& s : services) s->LogEventWithParameters(name, parameters);
}

void TrackingManager::LogSpecialServiceEvent(TrackingServiceId id, const std::string& name) {
    // find, unlike operator[], adds no null entry for an unregistered id; the event is then
    // dropped silently.
    auto it = specialServices.find(id);
    if (it != specialServices.end()) it->second->LogEvent(name);
}

void TrackingManager::LogSpecialServiceEventWithParameters(TrackingServiceId id,
                                                           const std::string& name,
                                                           const engine::ValueMap& parameters) {
    auto it = specialServices.find(id);
    if (it != specialServices.end()) it->second->LogEventWithParameters(name, parameters);
}

void TrackingManager::LogCrashlyticsEvent(const std::string& name) {
    for (auto& s : crashlyticsServices) s->LogEvent(name);
}

void TrackingManager::LogCrashlyticsEventWithParameters(const std::string& name,
                                                        const engine::ValueMap& parameters) {
    for (auto& s : crashlyticsServices) s->LogEventWithParameters(name, parameters);
}

void TrackingManager::LogException(const std::string& name, int code, const std::string& message) {
    for (auto& s : crashlyticsServices) s->LogException(name, code, message);
}

void TrackingManager::SetUserProperty(const std::string& name, const std::string& value) {
    for (auto& s : services) s->SetUserProperty(name, value);
}

// Reaches the general and keyed services, but not the crash-reporting ones.
void TrackingManager::SetUserId(const std::string& id) {
    for (auto& s : services) s->SetUserId(id);
    for (auto& [serviceId, s] : specialServices) s->SetUserId(id);
}

void TrackingManager::SetCurrentSceneName(const std::string& name) {
    {
        std::lock_guard lock(namesMutex);
        // Repeats are ignored: going from "Menu" to "Game" makes "Menu" the previous name, and a
        // second "Game" leaves that intact and logs no extra screen view.
        if (name == currentSceneName) return;
        previousScreenName = currentSceneName;
        currentSceneName = name;
    }
    // Runs after the lock is released, so a service can read the names back without deadlocking.
    for (auto& s : services) s->LogScreenView(name);
    PelvonUtility::setSceneName(name);
}

std::string TrackingManager::GetCurrentSceneName() const {
    std::lock_guard lock(namesMutex);
    // Returns a copy made under the lock, so the caller's string is unaffected by later changes.
    return currentSceneName;
}

void TrackingManager::SetCurrentActionName(const std::string& name) {
    {
        std::lock_guard lock(namesMutex);
        currentActionName = name;
    }
    PelvonUtility::setActionName(name);
}

std::string TrackingManager::GetCurrentActionName() const {
    std::lock_guard lock(namesMutex);
    return currentActionName;
}

std::string TrackingManager::getPreviousScreenName() {
    std::lock_guard lock(namesMutex);
    return previousScreenName;
}

// Overrides the value SetCurrentSceneName recorded, until the next real scene change overwrites
// it.
void TrackingManager::setPreviousScreenName(const std::string& name) {
    std::lock_guard lock(namesMutex);
    previousScreenName = name;
}

void TrackingManager::logEverywhere(const std::string& name) {
    // The keyed service needs its own call, as LogEvent covers the general list alone; crash
    // reporting gets nothing here.
    LogSpecialServiceEvent(TrackingServiceId::Appsflyer, name);
    LogEvent(name);
}
