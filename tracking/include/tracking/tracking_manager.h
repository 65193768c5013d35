// The one object through which every report reaches the analytics services: events, user
// properties, the user id, and the screen and action the user is in. It also keeps the session,
// retention and milestone history in the store and reports it.
//
// Main thread, except that the ad event handlers log from the host's ad thread; the service
// lists are filled by Initialize() before any ad event can arrive, and the scene and action
// names are guarded by a lock of their own.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/singleton.h"
#include "engine/value.h"
#include "host/application_state_listener.h"
#include "tracking/tracking_service.h"

class TrackingManager : public ApplicationStateListener {
public:
    static TrackingManager* GetInstance() { return mInstance.get(); }
    // Tests only: the next GetInstance() makes a new instance, as a new process would.
    static void resetInstanceForTesting() { mInstance.reset(); }

    // Tests make their own managers; the game uses GetInstance().
    TrackingManager() = default;
    TrackingManager(const TrackingManager&) = delete;
    TrackingManager& operator=(const TrackingManager&) = delete;

    void Initialize();
    bool IsInitialized() const { return initialized; }

    void AddTrackingService(std::unique_ptr<TrackingService> service);
    void AddSpecialTrackingService(TrackingServiceId id, std::unique_ptr<TrackingService> service);
    void AddCrashlyticsTrackingService(std::unique_ptr<CrashlyticsTrackingService> service);

    void LogEvent(const std::string& name);
    void LogEventWithParameters(const std::string& name, const engine::ValueMap& parameters);
    void LogSpecialServiceEvent(TrackingServiceId id, const std::string& name);
    void LogSpecialServiceEventWithParameters(TrackingServiceId id, const std::string& name,
                                              const engine::ValueMap& parameters);
    void LogCrashlyticsEvent(const std::string& name);
    void LogCrashlyticsEventWithParameters(const std::string& name,
                                           const engine::ValueMap& parameters);
    void LogException(const std::string& name, int code, const std::string& message);
    void SetUserProperty(const std::string& name, const std::string& value);
    void SetUserId(const std::string& id);

    void SetCurrentSceneName(const std::string& name);
    std::string GetCurrentSceneName() const;
    void SetCurrentActionName(const std::string& name);
    std::string GetCurrentActionName() const;

    // Ad click events with the network, the unit and the current scene or action name.
    void LogBannerEvent(const std::string& name, const std::string& adapter,
                        const std::string& unit);
    void LogInterstitialEvent(const std::string& name, const std::string& adapter,
                              const std::string& unit);
    static std::string convertAdNetworkName(const std::string& adapterClassName);

    // Install attribution, on the main thread.
    void OnConversionDataSuccess(bool isFirstLaunch, const std::string& mediaSource,
                                 const std::string& campaign);

    void AppDidFinishLaunching() override;
    void AppEnterBackground() override;
    void AppEnterForeground() override;
    void AppFocusChanged(bool hasFocus) override;
    void OnTutorialCompleted();
    void OnGameCompleted(bool isNewHighScore);

    virtual std::string getPreviousScreenName();
    virtual void setPreviousScreenName(const std::string& name);

    // Stores the looked-up country and reports it; what the lookup answers with.
    void onCountryFound(const std::string& country);

    static const std::vector<std::string> mAdNetworkClassNames;
    static const std::vector<std::string> mAdNetworkNames;

private:
    static engine::Singleton<TrackingManager> mInstance;

    void updateSessions();
    void updateSessionEvents(int session, int day);
    void updateRetainedDayEvents(int day);
    void updateUserProperty_DeviceGroup();
    void updateUserProperty_Country();
    void updateUserProperty_LimitedAdTracking();
    void updateUserProperty_JoinDate();
    void updateUserProperty_RetainedDay(int day);
    void getCountryByAPI();
    // To AppsFlyer first, then to the general services.
    void logEverywhere(const std::string& name);

    mutable std::mutex namesMutex;  // guards the three names below
    std::string previousScreenName;
    bool initialized = false;
    std::vector<std::unique_ptr<TrackingService>> services;
    std::map<TrackingServiceId, std::unique_ptr<TrackingService>> specialServices;
    std::vector<std::unique_ptr<CrashlyticsTrackingService>> crashlyticsServices;
    std::string currentSceneName;
    std::string currentActionName;
};
