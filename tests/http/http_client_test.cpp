// The engine's HTTP client against real servers on 127.0.0.1.
#include <blockgame/build_settings.h>
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "engine/http.h"
#include "gate.h"
#include "log_capture.h"
#include "loopback_server.h"
#include "main_loop.h"
#include "silent_port.h"
#include "temp_dir.h"

namespace {

using namespace std::string_literals;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using test_support::LoopbackServer;
using test_support::pumpUntil;

// Sends through `client` and keeps the answer when it arrives on the main thread.
struct Answer {
    std::optional<HttpResponse> response;
    std::thread::id thread;
};

HttpRequest request(const std::string& url, Answer& answer, const std::string& tag = "t") {
    HttpRequest r;
    r.url = url;
    r.tag = tag;
    r.callback = [&answer](const HttpResponse& response) {
        answer.response = response;
        answer.thread = std::this_thread::get_id();
    };
    return r;
}

TEST(HttpClient, PostCarriesHeadersAndBodyAndAnswersOnTheMainThread) {
    LoopbackServer server;
    server.handle("/api/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.status = 201;
        res.set_content("got:" + req.body, "text/plain");
    });
    ASSERT_TRUE(server.start());

    HttpClient client;
    Answer answer;
    HttpRequest r = request(server.url() + "api/echo", answer, "echo");
    r.method = HttpRequest::Method::Post;
    r.headers = {"Content-Type:application/json", "X-Extra: two words"};
    const std::string payload = "{\"a\":\"\xC3\xA9\"}\0tail"s;  // UTF-8 and a NUL byte
    r.body = payload;
    client.send(std::move(r));

    ASSERT_TRUE(pumpUntil([&] { return answer.response.has_value(); }));
    EXPECT_EQ(answer.thread, std::this_thread::get_id());
    EXPECT_TRUE(answer.response->succeeded);
    EXPECT_EQ(answer.response->statusCode, 201);
    EXPECT_EQ(answer.response->tag, "echo");
    EXPECT_EQ(answer.response->body, "got:" + payload);
    ASSERT_EQ(server.count(), 1u);
    const auto seen = server.seen().front();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.header("Content-Type"), "application/json");
    EXPECT_EQ(seen.header("X-Extra"), "two words");
}

TEST(HttpClient, StatusOutside2xxFailsButKeepsStatusAndBody) {
    LoopbackServer server;
    server.handle("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("nope", "text/plain");
    });
    ASSERT_TRUE(server.start());

    HttpClient client;
    Answer answer;
    client.send(request(server.url() + "missing", answer));
    ASSERT_TRUE(pumpUntil([&] { return answer.response.has_value(); }));
    EXPECT_FALSE(answer.response->succeeded);
    EXPECT_EQ(answer.response->statusCode, 404);
    EXPECT_EQ(answer.response->body, "nope");
    EXPECT_EQ(answer.response->errorText, "HTTP status 404");
}

TEST(HttpClient, RefusedConnectionFailsWithoutStatus) {
    HttpClient client;
    Answer answer;
    test_support::ClosedPort closed;
    client.send(request(closed.url() + "x", answer));
    ASSERT_TRUE(pumpUntil([&] { return answer.response.has_value(); }));
    EXPECT_FALSE(answer.response->succeeded);
    EXPECT_EQ(answer.response->statusCode, 0);
    EXPECT_FALSE(answer.response->errorText.empty());
}

TEST(HttpClient, OtherSchemesAreRefused) {
    test_support::TempDir dir;
    std::ofstream(dir.file("secret.txt")) << "local file";
    HttpClient client;
    Answer answer;
    client.send(request("file://" + dir.file("secret.txt"), answer));
    ASSERT_TRUE(pumpUntil([&] { return answer.response.has_value(); }));
    EXPECT_FALSE(answer.response->succeeded);
    EXPECT_EQ(answer.response->body, "");
}

// The size cap, with and without a declared length.
class HttpBodyCap : public ::testing::TestWithParam<bool> {};

TEST_P(HttpBodyCap, AnswerOverTheCapFailsCleanly) {
    const bool chunked = GetParam();
    LoopbackServer server;
    server.handle("/big", [chunked](const httplib::Request&, httplib::Response& res) {
        const std::string big(5000, 'x');
        if (!chunked) {
            res.set_content(big, "text/plain");
            return;
        }
        res.set_chunked_content_provider("text/plain", [big](size_t, httplib::DataSink& sink) {
            sink.write(big.data(), 1000);
            sink.write(big.data(), 1000);
            sink.write(big.data(), 3000);
            sink.done();
            return true;
        });
    });
    server.handle("/small", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(1024, 'y'), "text/plain");
    });
    ASSERT_TRUE(server.start());

    HttpClient client;
    client.setMaxBodyBytes(1024);
    Answer big;
    Answer small;
    client.send(request(server.url() + "big", big));
    client.send(request(server.url() + "small", small));
    ASSERT_TRUE(pumpUntil([&] { return big.response && small.response; }));
    EXPECT_FALSE(big.response->succeeded);
    EXPECT_EQ(big.response->body, "");
    EXPECT_EQ(big.response->errorText, "answer larger than 1024 bytes");
    // Exactly at the cap is still fine.
    EXPECT_TRUE(small.response->succeeded);
    EXPECT_EQ(small.response->body.size(), 1024u);
}

INSTANTIATE_TEST_SUITE_P(DeclaredAndChunked, HttpBodyCap, ::testing::Bool());

TEST(HttpClient, SilentServerTimesOutWhileFramesKeepRunning) {
    test_support::SilentPort silent;
    ASSERT_GT(silent.port(), 0);
    HttpClient client;
    client.setTimeoutForConnect(1);
    client.setTimeoutForRead(1);
    Answer answer;
    client.send(request(silent.url() + "never", answer));

    int frames = 0;
    ASSERT_TRUE(pumpUntil([&] { return answer.response.has_value(); }, 15.0, &frames));
    EXPECT_FALSE(answer.response->succeeded);
    EXPECT_EQ(answer.response->statusCode, 0);
    EXPECT_EQ(answer.response->errorText, "Timeout was reached");
    // The wait happened on the worker: the loop went on stepping frames meanwhile.
    EXPECT_GT(frames, 1);
}

TEST(HttpClient, ImmediateRequestPassesAQueueThatIsStuck) {
    LoopbackServer server;
    test_support::Gate gate;  // declared after the server: opens before the server stops
    server.handle("/slow", [&gate](const httplib::Request&, httplib::Response& res) {
        gate.wait();
        res.set_content("slow", "text/plain");
    });
    server.handle("/quick", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("quick", "text/plain");
    });
    ASSERT_TRUE(server.start());

    HttpClient client;
    Answer stuck;
    Answer queuedBehind;
    Answer immediate;
    client.send(request(server.url() + "slow", stuck, "stuck"));
    client.send(request(server.url() + "quick", queuedBehind, "behind"));
    // The slow request must hold the worker before the immediate one is sent.
    ASSERT_TRUE(pumpUntil([&] { return server.count() == 1u; }));
    client.sendImmediate(request(server.url() + "quick", immediate, "immediate"));

    ASSERT_TRUE(pumpUntil([&] { return immediate.response.has_value(); }));
    EXPECT_TRUE(immediate.response->succeeded);
    EXPECT_EQ(immediate.response->body, "quick");
    // Queued requests run one at a time, in order: the second waits for the first.
    EXPECT_FALSE(stuck.response.has_value());
    EXPECT_FALSE(queuedBehind.response.has_value());
    EXPECT_EQ(server.count(), 2u);

    gate.open();
    ASSERT_TRUE(pumpUntil([&] { return queuedBehind.response.has_value(); }));
    ASSERT_TRUE(stuck.response.has_value());
    EXPECT_EQ(stuck.response->body, "slow");
    EXPECT_TRUE(queuedBehind.response->succeeded);
}

TEST(HttpClient, DestroyingTheClientAbortsARunningTransfer) {
    test_support::SilentPort silent;
    Answer answer;
    {
        HttpClient client;  // no timeouts: only the abort can end this transfer
        client.send(request(silent.url() + "hang", answer));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    pumpUntil([] { return false; }, 0.1);
    EXPECT_FALSE(answer.response.has_value());
}

TEST(HttpClient, NeitherHeadersNorBodyReachTheLog) {
    test_support::LogCapture log;
    HttpClient client;
    Answer failed;
    test_support::ClosedPort closed;
    HttpRequest r = request(closed.url() + "p", failed, "secretive");
    r.method = HttpRequest::Method::Post;
    r.headers = {"Authorization: Basic SECRET-CREDENTIAL-123"};
    r.body = "{\"token\":\"SECRET-BODY-456\"}";
    client.send(std::move(r));
    ASSERT_TRUE(pumpUntil([&] { return failed.response.has_value(); }));

    EXPECT_TRUE(log.contains("secretive"));  // the failure is reported, by its tag
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find("SECRET-CREDENTIAL-123"), std::string::npos) << line;
        EXPECT_EQ(line.find("SECRET-BODY-456"), std::string::npos) << line;
        EXPECT_EQ(line.find("127.0.0.1"), std::string::npos) << line;
    }
}

TEST(LoopbackUrl, OnlyLoopbackHostsPass) {
    struct Case {
        const char* url;
        bool loopback;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/", true},
        {"https://localhost/", true},
        {"http://[::1]:9000/api/", true},
        {"http://127.0.0.1", true},
        {"http://127.0.0.1.example.invalid/", false},
        {"http://127.0.0.1@elsewhere.invalid/", false},
        {"http://localhost:80x/", false},
        {"ftp://127.0.0.1/", false},
        {"127.0.0.1:8080", false},
        {"http://backend.invalid/", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::isLoopbackUrl(c.url), c.loopback) << c.url;
}

TEST(PlaceholderUrl, HostsUnderTheReservedDomainAreKnown) {
    struct Case {
        const char* url;
        bool placeholder;
    };
    const Case cases[] = {
        {"https://geo.invalid/json", true},
        {"http://a.b.INVALID.:8080/x", true},
        {"https://user@backend.invalid/api", true},
        {"geo.invalid/json", true},
        {"http://invalid/", true},
        {"http://127.0.0.1:9/", false},
        {"http://invalid.example.org/", false},
        {"http://notinvalid/", false},
        {"http://127.0.0.1/geo.invalid", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::isPlaceholderUrl(c.url), c.placeholder) << c.url;
}

// The build's own placeholders fail at once, naming the setting to set; nothing is looked up
// (the end-to-end tests watch the program's sockets for that).
TEST(HttpClient, PlaceholderHostFailsAtOnceNamingTheSetting) {
    namespace s = blockgame::settings;
    struct Case {
        std::string url;
        const char* setting;
    };
    const Case cases[] = {
        {std::string("https://") + s::kCountryLookupHost + "/json", "COUNTRY_LOOKUP_HOST"},
        {std::string(s::kFeedbackHost) + "feedback", "FEEDBACK_HOST"},
        {std::string(s::kBackendBaseUrlProduction) + "api/v2/users", "BACKEND_BASE_URL_PRODUCTION"},
        {std::string(s::kBackendBaseUrlTest) + "api/v2/users", "BACKEND_BASE_URL_TEST"},
        {"https://elsewhere.invalid/", nullptr},
    };
    HttpClient client;
    for (const auto& c : cases) {
        if (!engine::isPlaceholderUrl(c.url)) continue;  // a build with real addresses
        SCOPED_TRACE(c.url);
        test_support::LogCapture log;
        Answer queued, immediate;
        client.send(request(c.url, queued, "queued"));
        client.sendImmediate(request(c.url, immediate, "immediate"));
        ASSERT_TRUE(pumpUntil(
            [&] { return queued.response.has_value() && immediate.response.has_value(); }));
        for (const Answer* answer : {&queued, &immediate}) {
            EXPECT_EQ(answer->thread, std::this_thread::get_id());
            EXPECT_FALSE(answer->response->succeeded);
            EXPECT_EQ(answer->response->statusCode, 0);
            const std::string expected =
                c.setting ? std::string("placeholder host, set the build setting ") + c.setting
                          : std::string("placeholder host, set the build setting that holds");
            EXPECT_EQ(answer->response->errorText.rfind(expected, 0), 0u)
                << answer->response->errorText;
        }
        EXPECT_TRUE(log.contains("http: request \"queued\" failed: placeholder host"));
    }
}

}  // namespace
