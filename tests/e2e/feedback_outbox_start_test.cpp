// Feedback kept in the outbox of the data folder is posted by the program's next start to the
// loopback feedback service, and removed once the service answers success.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <thread>

#include "loopback_server.h"
#include "program_runner.h"

TEST(FeedbackOutboxStartTest, KeptFeedbackIsSentAtTheNextStartAndRemoved) {
    test_support::LoopbackServer server;
    // The empty JSON object goes out with the default status 200, which is the success the program
    // waits for before it drops the item.
    server.handle("/api/feedback", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{}", "application/json");
    });
    ASSERT_TRUE(server.start());
    TempDir data;
    const auto outbox = data.path() / "feedback_outbox.json";
    const std::string body = R"({"email":"a@b.c","rating":0,"feedback":"kept from before"})";
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the program starts. The body is JSON held as a string inside JSON: with its
    // escapes removed it equals `body`, byte for byte.
    std::ofstream(outbox)
        << R"({"items":[{"id":4,"attempts":2,"body":)"
        << R"("{\"email\":\"a@b.c\",\"rating\":0,\"feedback\":\"kept from before\"}"}]})";

    ProgramRunner run({"--headless", "--autoplay", "1", "--autoplay-moves", "1", "--dump-state",
                       "--seed", "4", "--quiet", "--feedback-url", server.url(), "--data-dir",
                       data.path().string()});
    EXPECT_TRUE(run.waitForLine("state idle ", std::chrono::seconds(60)));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The file goes only after the answer, so a signal sent earlier could end the program between
    // the two. A time-out falls through to the checks below.
    while (std::filesystem::exists(outbox) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    run.signal(SIGTERM);
    EXPECT_EQ(run.wait(std::chrono::seconds(30)), 0);

    // Fatal on a mismatch, because front() on an empty list is undefined.
    ASSERT_EQ(server.count(), 1u);
    EXPECT_EQ(server.seen().front().path, "/api/feedback");
    EXPECT_EQ(server.seen().front().body, body);
    EXPECT_FALSE(std::filesystem::exists(outbox));
    std::ifstream log(data.path() / "blockgame.log");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // The file stored two attempts, so this one is number 3.
    EXPECT_NE(text.find("feedback outbox: sending kept feedback 4 (attempt 3)"), std::string::npos);
    EXPECT_NE(text.find("feedback outbox: kept feedback 4 sent, removed"), std::string::npos);
}
