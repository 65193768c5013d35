// Registers the installation with our backend, at most once every 24 hours: sends the
// advertising identifier and the project code, and hands the backend's user id to analytics.
// Failures go to analytics and, with the request and the answer, to the host's log.
//
// Main thread only; the HTTP answer is delivered there too. One request at a time.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/http.h"
#include "engine/singleton.h"
#include "host/application_state_listener.h"

// The install registration with our backend (a name kept from elsewhere: docs/glossary.md).
class PelvonService : public ApplicationStateListener {
public:
    using ResultCallback =
        std::function<void(bool success, const std::string& userId, long statusCode,
                           long long errorCode, const std::string& message)>;

    // Stored double: wall-clock seconds of the last successful registration.
    static constexpr const char* kLastSuccessTimeKey = "brx_last_success_time";
    static constexpr double kRegisterInterval = 86400.0;

    static PelvonService* GetInstance() { return _instance.get(); }
    // Tests only: the next GetInstance() makes a new instance, as a new process would.
    static void resetInstanceForTesting() { _instance.reset(); }

    // The game uses GetInstance(); tests make their own services.
    PelvonService() = default;
    ~PelvonService() override = default;
    PelvonService(const PelvonService&) = delete;
    PelvonService& operator=(const PelvonService&) = delete;

    // First call only: keeps the values and tries to register. Later calls are ignored.
    void Initialize(const std::string& projectCode, bool production, const std::string& email,
                    const std::string& phoneNumber, const std::string& facebookId);
    // Registers when initialised, idle, and the last success is over 24 hours old. Unforced,
    // it also stays quiet once this run has registered or failed.
    void checkAndRegisterIfNeeded(bool force);

    void AppDidFinishLaunching() override {}
    void AppEnterBackground() override {}
    void AppEnterForeground() override;
    void AppFocusChanged(bool) override {}

    void registerUser(ResultCallback callback, const std::string& projectCode,
                      const std::string& email, const std::string& phoneNumber,
                      const std::string& facebookId);
    void httpRegisterUserCallback(const engine::HttpResponse& response);
    void onRegisterUserCallback(bool success, const std::string& userId, long statusCode,
                                long long errorCode, const std::string& message);

    // {"body": last request body, "response": response}, compact.
    std::string getLogWithBodyData(const std::string& response) const;
    void LogParseJsonException(const std::string& response);
    void LogMissingAIDException(const std::string& response);
    void LogServerReturnFalseException(const std::string& response);
    void LogServerException(const std::string& response);

    // Points both base addresses at a loopback server (desktop command line, tests); anything
    // but a loopback address is refused with a log line. Empty: back to the build's addresses.
    static bool setBaseUrlOverride(const std::string& baseUrl);

private:
    static engine::Singleton<PelvonService> _instance;

    std::string baseUrl() const;
    std::string credential() const;

    std::string lastRequestBody;
    ResultCallback resultCallback;
    bool initialized = false;
    bool requestInFlight = false;
    bool production = false;
    bool registeredInThisRun = false;
    int failedAttempts = 0;
    std::string projectCode;
    std::string email;
    std::string phoneNumber;
    std::string facebookId;
    // Answers that arrive after a (test) service is gone are dropped.
    std::shared_ptr<int> aliveToken = std::make_shared<int>(0);
};
