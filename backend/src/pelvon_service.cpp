/*
 * Decides when to register the installation and handles the outcome. Initialize() and the return
 * to the foreground both go through checkAndRegisterIfNeeded(), which calls registerUser() when a
 * registration is due; the result comes back to onRegisterUserCallback(). The time of the last
 * success lives in the store and so outlasts the run, while the other flags belong to this
 * instance.
 */
#include "backend/pelvon_service.h"

#include <blockgame/build_settings.h>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/store.h"
#include "engine/value.h"
#include "failure_text.h"
#include "tracking/tracking_manager.h"

namespace {

// A local static is built on first use, so it does not depend on the order in which static objects
// are initialised.
std::string& baseUrlOverride() {
    static std::string url;
    return url;
}

}  // namespace

constinit engine::Singleton<PelvonService> PelvonService::_instance;

void PelvonService::Initialize(const std::string& projectCode_, bool production_,
                               const std::string& email_, const std::string& phoneNumber_,
                               const std::string& facebookId_) {
    if (initialized) return;
    projectCode = projectCode_;
    production = production_;
    email = email_;
    phoneNumber = phoneNumber_;
    facebookId = facebookId_;
    // Must be set before the check below, which does nothing on a service that is not initialised.
    initialized = true;
    registeredInThisRun = false;
    failedAttempts = 0;
    requestInFlight = false;
    checkAndRegisterIfNeeded(false);
}

void PelvonService::checkAndRegisterIfNeeded(bool force) {
    if (!initialized || requestInFlight) return;
    // A forced check passes over an earlier failure or success in this run, but the 24-hour
    // interval below still holds for it.
    if (!force && (registeredInThisRun || failedAttempts > 0)) return;
    const double lastSuccess = engine::store().getDouble(kLastSuccessTimeKey, 0.0);
    // With no stored success the default 0 makes the difference far larger than a day, so a first
    // start registers. Exactly 86400 seconds is still too early; 86401 is due.
    if (engine::clock().now() - lastSuccess <= kRegisterInterval) {
        registeredInThisRun = true;
        return;
    }
    registerUser(
        [this](bool success, const std::string& userId, long statusCode, long long errorCode,
               const std::string& message) {
            onRegisterUserCallback(success, userId, statusCode, errorCode, message);
        },
        projectCode, email, phoneNumber, facebookId);
}

void PelvonService::AppEnterForeground() {
    checkAndRegisterIfNeeded(true);
}

void PelvonService::onRegisterUserCallback(bool success, const std::string& userId, long statusCode,
                                           long long errorCode, const std::string& message) {
    TrackingManager* tracking = TrackingManager::GetInstance();
    if (success) {
        registeredInThisRun = true;
        tracking->SetUserId(userId);
        tracking->LogEvent("BRX_RegisterUserSuccess");
        engine::store().setDouble(kLastSuccessTimeKey, engine::clock().now());
        return;
    }
    // Status -1 is neither reported nor counted, so it does not hold back a later unforced check.
    if (statusCode == -1) return;
    // Joins status, error code and message: an unreadable answer with status 500 gives
    // "500_-1_ParseJsonError". The message may come from the backend and be of any length, hence
    // the cut.
    const std::string text = backend::cutToBytes(
        std::to_string(statusCode) + "_" + std::to_string(errorCode) + "_" + message, 99);
    tracking->LogEventWithParameters("BRX_RegisterUserFailed",
                                     engine::ValueMap{{"error_message", engine::Value(text)}});
    ++failedAttempts;
    checkAndRegisterIfNeeded(false);
}

bool PelvonService::setBaseUrlOverride(const std::string& baseUrl) {
    if (!baseUrl.empty() && !engine::isLoopbackUrl(baseUrl)) {
        engine::logLine(
            "registration: address override refused, only loopback addresses are allowed");
        return false;
    }
    baseUrlOverride() = baseUrl;
    // registerUser() appends "api/v2/users" directly, so the address has to end in a slash.
    if (!baseUrlOverride().empty() && baseUrlOverride().back() != '/') baseUrlOverride() += '/';
    return true;
}

std::string PelvonService::baseUrl() const {
    if (!baseUrlOverride().empty()) return baseUrlOverride();
    return production ? blockgame::settings::kBackendBaseUrlProduction
                      : blockgame::settings::kBackendBaseUrlTest;
}

std::string PelvonService::credential() const {
    return production ? blockgame::settings::kBackendCredentialProduction
                      : blockgame::settings::kBackendCredentialTest;
}
