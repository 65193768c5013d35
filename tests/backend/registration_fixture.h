// A registration backend on 127.0.0.1, a host that answers the advertising id and records the
// failure reports, a settable clock, a scratch store, and the analytics that reach the tracking
// manager.
#pragma once

#include <blockgame/build_settings.h>
#include <gtest/gtest.h>

#include <optional>

#include "backend/pelvon_service.h"
#include "fresh_process.h"
#include "gate.h"
#include "host/local_host.h"
#include "loopback_server.h"
#include "main_loop.h"
#include "tracking/tracking_manager.h"

namespace backend_test {

// Runs the registration service through real HTTP requests and collects what comes out. SetUp
// connects the recorder, the host methods and the loopback server; a request then reaches the
// handler, which can be held at the gate and replies with the status and body set by answerWith.
// The outcome returns as an analytics event while the main thread is pumped, and the recorder adds
// it to the running test's Analytics. A test therefore sets the answer, triggers the service,
// calls waitForOutcomes and only then reads outcomes().
struct Analytics {
    struct Event {
        std::string name;
        engine::ValueMap parameters;
    };
    std::vector<Event> events;
    std::vector<std::string> userIds;
};

// Hands what reaches the shared tracking manager to the test that is running.
class AnalyticsRecorder : public TrackingService {
public:
    // A static slot, because the tracking manager owns the recorder and the test has no handle to
    // it. While the slot is null, events are dropped instead of being written to a finished test.
    static Analytics*& current() {
        static Analytics* analytics = nullptr;
        return analytics;
    }
    void LogEvent(std::string name) override {
        if (current()) current()->events.push_back({std::move(name), {}});
    }
    void LogEventWithParameters(std::string name, engine::ValueMap parameters) override {
        if (current()) current()->events.push_back({std::move(name), std::move(parameters)});
    }
    void SetUserId(std::string id) override {
        if (current()) current()->userIds.push_back(std::move(id));
    }
    TrackingServiceId GetTrackingServiceId() override { return TrackingServiceId::Firebase; }
};

inline constexpr const char* kBrxHelper = "com/pelvon/utility/BRXHelper";
inline constexpr double kStart = 1718000000.0;

class RegistrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test has a tracking manager of its own (FreshProcess).
        TrackingManager::GetInstance()->AddTrackingService(std::make_unique<AnalyticsRecorder>());
        AnalyticsRecorder::current() = &analytics;

        setAdvertisingId("38400000-8cf0-11bd-b23e-10b96e40000d");
        for (const char* report : {"LogBRXParseJsonException", "LogBRXMissingAIDException",
                                   "LogBRXServerReturnFalseException", "LogBRXServerException"})
            LocalHost::registerRecorder(kBrxHelper, report, "(Ljava/lang/String;)V");

        server.handle("/api/v2/users", [this](const httplib::Request&, httplib::Response& res) {
            // Waits before taking answerMutex: a held request does not block answerWith, and it
            // replies with whatever answer is set once the gate opens.
            if (hold) gate.wait();
            std::lock_guard lock(answerMutex);
            res.status = answerStatus;
            res.set_content(answerBody, "application/json");
        });
        // Started after the handler is in place, so no request can arrive without one; the url is
        // asked for only once the server runs.
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(PelvonService::setBaseUrlOverride(server.url()));
    }
    void TearDown() override {
        // First, so that a handler still waiting at the gate can finish.
        gate.open();
        PelvonService::setBaseUrlOverride("");
        AnalyticsRecorder::current() = nullptr;
    }

    void answerWith(int status, const std::string& body) {
        std::lock_guard lock(answerMutex);
        answerStatus = status;
        answerBody = body;
    }
    static void setAdvertisingId(const std::string& id) {
        // The id is captured by value because the host calls the lambda long after the argument is
        // gone.
        LocalHost::registerMethod(kBrxHelper, "getAdvertisingID", "()Ljava/lang/String;",
                                  [id](const HostArgs&) { return HostResult(id); });
    }
    // Pumps the main thread until `count` registration outcomes have reached analytics.
    bool waitForOutcomes(std::size_t count) {
        // Counts from the start of the test, not from this call: after one outcome, waiting for
        // the next takes 2.
        return test_support::pumpUntil([&] { return outcomes().size() >= count; });
    }
    std::vector<Analytics::Event> outcomes() const {
        std::vector<Analytics::Event> out;
        for (const auto& e : analytics.events)
            if (e.name == "BRX_RegisterUserSuccess" || e.name == "BRX_RegisterUserFailed")
                out.push_back(e);
        return out;
    }
    static std::string errorMessage(const Analytics::Event& e) {
        auto it = e.parameters.find("error_message");
        // The marker keeps a missing message apart from one that is present but empty.
        return it == e.parameters.end() ? std::string("<none>") : it->second.asString();
    }
    // The one failure report the host received, as (method, text).
    static std::optional<std::pair<std::string, std::string>> onlyReport() {
        // Advertising id lookups go to the same helper class, so they are filtered out first. No
        // report and two or more reports both give nullopt, so a duplicate cannot pass for a
        // single report.
        const auto calls = LocalHost::calls(kBrxHelper);
        std::vector<LocalHost::Call> reports;
        for (const auto& c : calls)
            if (c.method != "getAdvertisingID") reports.push_back(c);
        if (reports.size() != 1) return std::nullopt;
        return std::make_pair(reports[0].method, std::get<std::string>(reports[0].args.at(0)));
    }

    // Declared first: `clock` is taken from it, and the service is built after it and destroyed
    // before it.
    test_support::FreshProcess fresh{kStart};
    engine::ManualClock* const clock = fresh.clock.get();
    Analytics analytics;
    test_support::LoopbackServer server;
    test_support::Gate gate;  // after the server: opens before the server stops
    // Atomic because the test sets it while the server's handler reads it.
    std::atomic<bool> hold{false};
    std::mutex answerMutex;
    int answerStatus = 200;
    std::string answerBody = R"({"success":true,"result":{"pelvon_id":"u1"}})";
    PelvonService service;
};

}  // namespace backend_test
