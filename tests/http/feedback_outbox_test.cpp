// Feedback that cannot go is kept in the data folder's outbox and posted at a later start to a
// loopback feedback service, until the service answers success.
#include "app/feedback_outbox.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/feedback_sender.h"
#include "feedback_service.h"
#include "fresh_process.h"
#include "host/local_host.h"
#include "log_capture.h"
#include "loopback_server.h"
#include "main_loop.h"

namespace {

using test_support::LoopbackServer;
using test_support::pumpUntil;

class FeedbackOutboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        setOnline(true);
        service.start();
    }
    void TearDown() override { test_support::FeedbackService::stop(); }

    static void setOnline(bool online) { test_support::FeedbackService::setOnline(online); }
    static FeedbackOutbox& outbox() { return FeedbackOutbox::shared(); }
    // A later start: the outbox posts what waits; wait for every answer to be handled.
    // The log holds that phase's lines only.
    void sendAtStart(test_support::LogCapture& log, std::size_t answers) {
        log.clear();
        const std::size_t before = server.count();
        outbox().sendPending();
        EXPECT_TRUE(pumpUntil([&] {
            std::size_t handled = 0;
            for (const std::string& line : log.lines()) {
                handled += line.find("sent, removed") != std::string::npos ||
                           line.find("kept for the next start") != std::string::npos ||
                           line.find("given up after") != std::string::npos;
            }
            return server.count() >= before + answers && handled >= answers;
        }));
    }

    test_support::FreshProcess fresh{1718000000.0};
    test_support::FeedbackService service;
    LoopbackServer& server = service.server;
    int& status = service.status;
};

TEST_F(FeedbackOutboxTest, OfflineFeedbackIsSentAtTheNextStartAndRemovedOnSuccess) {
    setOnline(false);
    EXPECT_EQ(FeedbackSender::send("a@b.c", 2, "kept while offline"),
              FeedbackSender::Result::Offline);
    // Empty fields would not have been sent online either: nothing to keep.
    EXPECT_EQ(FeedbackSender::send("", 2, "no address"), FeedbackSender::Result::Offline);
    ASSERT_EQ(outbox().items().size(), 1u);
    const std::string body = outbox().items()[0].body;
    EXPECT_EQ(body, FeedbackSender::buildRequestBody("a@b.c", 2, "kept while offline"));
    EXPECT_TRUE(std::filesystem::exists(fresh.dir() / FeedbackOutbox::kFileName));

    // Still offline at the next start: it waits, nothing is posted.
    test_support::LogCapture log;
    EXPECT_EQ(outbox().sendPending(), 0);
    EXPECT_TRUE(log.contains("feedback outbox: 1 waiting, no network"));

    // The service fails: the attempt is logged and the feedback kept, attempt counted.
    setOnline(true);
    status = 503;
    sendAtStart(log, 1);
    EXPECT_TRUE(log.contains("feedback outbox: sending kept feedback 1 (attempt 1)"));
    EXPECT_TRUE(log.contains("kept feedback 1 failed (HTTP status 503), kept for the next start"));
    ASSERT_EQ(outbox().items().size(), 1u);
    EXPECT_EQ(outbox().items()[0].attempts, 1);

    // The service answers: the very body arrives and the outbox is empty, its file gone.
    status = 200;
    sendAtStart(log, 1);
    EXPECT_EQ(server.seen().back().body, body);
    EXPECT_EQ(server.seen().back().header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_TRUE(log.contains("feedback outbox: sending kept feedback 1 (attempt 2)"));
    EXPECT_TRUE(log.contains("kept feedback 1 sent, removed"));
    EXPECT_TRUE(outbox().items().empty());
    EXPECT_FALSE(std::filesystem::exists(fresh.dir() / FeedbackOutbox::kFileName));
    // Nothing is posted twice.
    EXPECT_EQ(outbox().sendPending(), 0);
}

TEST_F(FeedbackOutboxTest, AFailedRequestKeepsTheFeedback) {
    status = 500;
    test_support::LogCapture log;
    ASSERT_EQ(FeedbackSender::send("a@b.c", 0, "failed words"), FeedbackSender::Result::Sent);
    ASSERT_TRUE(pumpUntil([&] { return log.contains("to send at a later start"); }));
    ASSERT_EQ(outbox().items().size(), 1u);
    EXPECT_EQ(outbox().items()[0].attempts, 1);
    EXPECT_NE(outbox().items()[0].body.find("failed words"), std::string::npos);
    // Only the outcome is logged, never what the player wrote.
    EXPECT_FALSE(log.contains("failed words"));

    status = 200;
    sendAtStart(log, 1);
    EXPECT_NE(server.seen().back().body.find("failed words"), std::string::npos);
    EXPECT_TRUE(outbox().items().empty());
}

TEST_F(FeedbackOutboxTest, TheOutboxIsBoundedInCountSizeAndAttempts) {
    for (std::size_t i = 0; i < FeedbackOutbox::kMaxItems + 3; ++i)
        EXPECT_TRUE(outbox().keep("body " + std::to_string(i), 0));
    auto items = outbox().items();
    ASSERT_EQ(items.size(), FeedbackOutbox::kMaxItems);
    EXPECT_EQ(items.front().body, "body 3");  // the oldest went first
    EXPECT_EQ(items.back().body, "body " + std::to_string(FeedbackOutbox::kMaxItems + 2));
    EXPECT_FALSE(outbox().keep(std::string(FeedbackOutbox::kMaxBodyBytes + 1, 'x'), 0));
    EXPECT_EQ(outbox().items().size(), FeedbackOutbox::kMaxItems);

    // One that keeps failing is given up after its last attempt.
    std::filesystem::remove(outbox().file());
    outbox().keep("stubborn", FeedbackOutbox::kMaxAttempts - 1);
    status = 503;
    test_support::LogCapture log;
    sendAtStart(log, 1);
    EXPECT_TRUE(log.contains("given up after 25 attempts"));
    EXPECT_TRUE(outbox().items().empty());
}

TEST_F(FeedbackOutboxTest, ADamagedOutboxIsSetAsideAndAFreshOneStarts) {
    const std::filesystem::path file = outbox().file();
    for (const std::string text : {"{\"items\":[{\"id\":1,", "{\"items\":[{\"id\":\"x\"}]}",
                                   "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["}) {
        std::filesystem::remove(file.string() + ".bad");
        std::ofstream(file) << text;
        test_support::LogCapture log;
        EXPECT_TRUE(outbox().items().empty()) << text;
        EXPECT_TRUE(std::filesystem::exists(file.string() + ".bad")) << text;
        EXPECT_TRUE(log.contains("unreadable feedback outbox moved to")) << text;
        EXPECT_TRUE(outbox().keep("after damage", 0));
        EXPECT_EQ(outbox().items().size(), 1u);
        std::filesystem::remove(file);
    }
}

}  // namespace
