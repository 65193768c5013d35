// The installation registers with the backend from the desktop program: the desktop host gives
// an advertising identifier of its own, kept in the data directory, and --backend-url points the
// registration at a loopback backend. The whole flow: the request, the user id handed to
// analytics, the outcome event, and no second request within a day.
#include <blockgame/build_settings.h>
#include <gtest/gtest.h>
#include <jansson.h>
#include <rapidjson/document.h>

#include <csignal>
#include <fstream>
#include <thread>

#include "loopback_server.h"
#include "program_runner.h"

namespace {

using test_support::LoopbackServer;

constexpr const char* kFirebase = "com/pelvon/utility/FirebaseAnalyticsHelper";

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What analytics received of the registration: user ids and outcome events with their message.
struct Outcome {
    std::vector<std::string> userIds;
    std::vector<std::pair<std::string, std::string>> events;  // name, "error_message" or ""
};

Outcome readOutcome(const std::filesystem::path& file) {
    Outcome out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        json_t* root = json_loads(line.c_str(), 0, nullptr);
        if (!root) continue;
        const char* cls = json_string_value(json_object_get(root, "class"));
        const char* method = json_string_value(json_object_get(root, "method"));
        json_t* first = json_array_get(json_object_get(root, "args"), 0);
        if (cls && method && std::string(cls) == kFirebase) {
            if (std::string(method) == "setUserId" && json_is_string(first))
                out.userIds.push_back(json_string_value(first));
            if (std::string(method) == "trackingEvent" && json_is_string(first) &&
                std::string(json_string_value(first)).rfind("BRX_", 0) == 0)
                out.events.emplace_back(json_string_value(first), "");
            if (std::string(method) == "trackingEventWithParameters" && json_is_object(first)) {
                const char* name = json_string_value(json_object_get(first, "event_name"));
                const char* message = json_string_value(json_object_get(first, "error_message"));
                if (name && std::string(name).rfind("BRX_", 0) == 0)
                    out.events.emplace_back(name, message ? message : "");
            }
        }
        json_decref(root);
    }
    return out;
}

// One start that plays a move and waits there until analytics has the registration's outcome
// (or the time is up), then quits.
Outcome runOnce(const TempDir& data, const LoopbackServer& server) {
    ProgramRunner run({"--headless", "--autoplay", "1", "--autoplay-moves", "1", "--dump-state",
                       "--seed", "4", "--quiet", "--backend-url", server.url(), "--data-dir",
                       data.path().string()});
    EXPECT_TRUE(run.waitForLine("state idle ", std::chrono::seconds(60)));
    const auto file = data.path() / "analytics.jsonl";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (readOutcome(file).events.empty() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    run.signal(SIGTERM);
    EXPECT_EQ(run.wait(std::chrono::seconds(30)), 0);
    return readOutcome(file);
}

struct Backend {
    explicit Backend(std::string answer) {
        server.handle("/api/v2/users", [answer](const httplib::Request&, httplib::Response& res) {
            res.set_content(answer, "application/json");
        });
    }
    LoopbackServer server;
};

TEST(RegistrationTest, TheDesktopRegistersOnceADayWithItsOwnAdvertisingId) {
    Backend backend(R"({"success":true,"result":{"pelvon_id":"desk-1"}})");
    ASSERT_TRUE(backend.server.start());
    TempDir data;

    const Outcome first = runOnce(data, backend.server);
    ASSERT_EQ(backend.server.count(), 1u);
    const auto seen = backend.server.seen().front();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/api/v2/users");
    EXPECT_EQ(seen.header("Content-Type"), "application/json");
    EXPECT_EQ(seen.header("Authorization"),
              std::string("Basic ") + blockgame::settings::kBackendCredentialProduction);

    // The identifier sent is the one kept in the data directory.
    std::string kept = readFile(data.path() / "advertising_id");
    while (!kept.empty() && kept.back() == '\n') kept.pop_back();
    EXPECT_EQ(kept.size(), 36u) << kept;
    rapidjson::Document body;
    body.Parse<rapidjson::kParseIterativeFlag>(seen.body.data(), seen.body.size());
    ASSERT_TRUE(body.IsObject()) << seen.body;
    ASSERT_TRUE(body.HasMember("android_advertising_id") &&
                body["android_advertising_id"].IsString());
    EXPECT_EQ(body["android_advertising_id"].GetString(), kept);
    ASSERT_TRUE(body.HasMember("project_id") && body["project_id"].IsString());
    EXPECT_STREQ(body["project_id"].GetString(), "fern-2");
    EXPECT_EQ(seen.body.rfind(R"({"m_platform":2,"project_id":"fern-2",)", 0), 0u) << seen.body;

    EXPECT_EQ(first.userIds, std::vector<std::string>{"desk-1"});
    ASSERT_EQ(first.events.size(), 1u);
    EXPECT_EQ(first.events[0].first, "BRX_RegisterUserSuccess");

    // The next start, within a day: the same identifier, no second request.
    const Outcome second = runOnce(data, backend.server);
    EXPECT_EQ(backend.server.count(), 1u);
    EXPECT_EQ(readFile(data.path() / "advertising_id"), kept + "\n");
    EXPECT_EQ(second.events.size(), 1u) << "only the first run's outcome";
}

TEST(RegistrationTest, ARefusalReachesAnalyticsWithTheBackendsError) {
    Backend backend(R"({"success":false,"err":{"err_code":7,"message":"bad"}})");
    ASSERT_TRUE(backend.server.start());
    TempDir data;
    const Outcome outcome = runOnce(data, backend.server);
    EXPECT_EQ(backend.server.count(), 1u);
    EXPECT_TRUE(outcome.userIds.empty());
    ASSERT_EQ(outcome.events.size(), 1u);
    EXPECT_EQ(outcome.events[0],
              (std::pair<std::string, std::string>{"BRX_RegisterUserFailed", "200_7_bad"}));
}

}  // namespace
