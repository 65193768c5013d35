// Posting feedback to a loopback feedback service.
#include "app/feedback_sender.h"

#include <blockgame/build_settings.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "feedback_service.h"
#include "fresh_process.h"
#include "host/local_host.h"
#include "log_capture.h"
#include "loopback_server.h"
#include "main_loop.h"

namespace {

using test_support::LoopbackServer;
using test_support::pumpUntil;

// Gives the local host a set of device facts, sends feedback through FeedbackSender to a loopback
// service, and checks the request that arrives and the lines logged about it. SetUp turns the
// network on, registers the facts and starts the service, which also points the sender at itself;
// TearDown takes that address away again. Sending is asynchronous, so sendAndWait pumps the main
// loop until both the request and the logged outcome are there. Tests steer the outcome through
// setOnline and through status, which the service reads when it answers.
constexpr const char* kUtility = "com/pelvon/utility/Utility";
// JNI signature of a method that takes no arguments and returns a java.lang.String; the host
// methods are registered under name and signature together.
constexpr const char* kString = "()Ljava/lang/String;";

class FeedbackSenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        setOnline(true);
        // Device facts with every character JSON must escape, and some that it need not.
        hostString("getDeviceModel", "Pixel \"7\" \\ Pro");
        hostString("getDeviceOSVersion", "14\n(beta)");
        // The literal is split because a hex escape takes in all hex digits that follow, and the
        // "a" would become part of \xB1.
        hostString("getDeviceCountry",
                   "Espa\xC3\xB1"
                   "a");
        hostString("getAppPackageName", "com.pelvon.blockgame");
        hostString("getAppName", "Block \xE2\x80\x93 Puzzle\t\x01");

        service.start();
    }
    void TearDown() override { test_support::FeedbackService::stop(); }

    static void setOnline(bool online) { test_support::FeedbackService::setOnline(online); }
    static void hostString(const std::string& method, const std::string& value) {
        // The value is captured by copy, since the registered method is called long after this
        // reference parameter has gone.
        LocalHost::registerMethod(kUtility, method, kString,
                                  [value](const HostArgs&) { return HostResult(value); });
    }
    // Sends and waits until the service has the request and its answer has been logged.
    test_support::SeenRequest sendAndWait(const std::string& email, int rating,
                                          const std::string& text, test_support::LogCapture& log) {
        // Counted before sending; counted afterwards, a request that had already arrived would be
        // included and the wait would never see a new one.
        const std::size_t before = server.count();
        EXPECT_EQ(FeedbackSender::send(email, rating, text), FeedbackSender::Result::Sent);
        // The request reaches the server before its answer is logged, so waiting for arrival alone
        // would let a test check the log too early.
        EXPECT_TRUE(pumpUntil([&] {
            return server.count() > before &&
                   (log.contains("Success to send feedback") || log.contains("Error: "));
        }));
        // A failed wait does not end the function, and back() on an empty list is undefined, so an
        // empty request is returned instead.
        return server.count() > before ? server.seen().back() : test_support::SeenRequest{};
    }

    // The fraction shows that the timestamp is cut, not rounded: the body test expects 1718000000,
    // where rounding would give 1718000001.
    test_support::FreshProcess fresh{1718000000.75};
    test_support::FeedbackService service;
    // These references bind to members of service, which therefore has to be declared above them.
    LoopbackServer& server = service.server;
    int& status = service.status;
};

TEST_F(FeedbackSenderTest, BodyIsOneJsonObjectWithTheElevenFieldsWhateverTheText) {
    const std::string email = "pl\"ayer\\@mail.example";
    // Quotes, backslashes, line breaks and a piece of JSON would break or extend the object if the
    // text were pasted in unescaped. The multi-byte characters, one of them four bytes long, must
    // arrive unchanged.
    const std::string feedback =
        "Line one \"quoted\"\nline two\r\n\ttabbed \\ back\\slash \xE2\x9C\x93 Ti\xE1\xBA\xBFng "
        "Vi\xE1\xBB\x87t \xF0\x9F\x98\x80 {\"not\":\"json\"}";
    test_support::LogCapture log;
    const auto seen = sendAndWait(email, 3, feedback, log);

    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.header("Content-Type"), "application/json; charset=utf-8");
    rapidjson::Document body;
    // RapidJSON does not check the encoding of strings unless this flag is set, so broken UTF-8
    // would otherwise pass.
    body.Parse<rapidjson::kParseValidateEncodingFlag>(seen.body.data(), seen.body.size());
    ASSERT_FALSE(body.HasParseError()) << rapidjson::GetParseError_En(body.GetParseError());
    ASSERT_TRUE(body.IsObject());

    // Listed in the order the body must have them. The rating is the one number, so its text here
    // is a placeholder and the loop checks it separately.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"email", email},
        {"rating", ""},
        {"feedback", feedback},
        {"os", "android"},
        {"osVersion", "14\n(beta)"},
        {"device", "Pixel \"7\" \\ Pro"},
        {"version", blockgame::settings::kAppVersionName},
        {"timestamp", "1718000000"},
        {"country",
         "Espa\xC3\xB1"
         "a"},
        {"packageName", "com.pelvon.blockgame"},
        {"projectName", "Block \xE2\x80\x93 Puzzle\t\x01"},
    };
    // Fatal on a mismatch, because the loop uses the member index to read the expected list and
    // could run past its end.
    ASSERT_EQ(body.MemberCount(), expected.size());
    std::size_t i = 0;
    const rapidjson::Value& members = body;
    for (auto it = members.MemberBegin(); it != members.MemberEnd(); ++it, ++i) {
        EXPECT_EQ(it->name.GetString(), expected[i].first);
        if (expected[i].first == "rating") {
            ASSERT_TRUE(it->value.IsInt());
            EXPECT_EQ(it->value.GetInt(), 3);
        } else {
            ASSERT_TRUE(it->value.IsString()) << expected[i].first;
            EXPECT_EQ(std::string(it->value.GetString(), it->value.GetStringLength()),
                      expected[i].second);
        }
    }
    EXPECT_TRUE(log.contains("Success to send feedback"));
}

TEST_F(FeedbackSenderTest, TextThatIsNotUtf8StillGivesValidJson) {
    test_support::LogCapture log;
    // 0xC3 opens a two-byte sequence but a space follows, and 0xFF never occurs in UTF-8. Each is
    // replaced by U+FFFD, bytes EF BF BD, and the text around them stays.
    const auto seen = sendAndWait("a@b.c", 0, std::string("bad \xC3 byte \xFF end"), log);
    rapidjson::Document body;
    body.Parse<rapidjson::kParseValidateEncodingFlag>(seen.body.data(), seen.body.size());
    ASSERT_FALSE(body.HasParseError());
    EXPECT_STREQ(body["feedback"].GetString(), "bad \xEF\xBF\xBD byte \xEF\xBF\xBD end");
}

TEST_F(FeedbackSenderTest, NothingIsPostedOfflineOrWithAnEmptyField) {
    setOnline(false);
    EXPECT_EQ(FeedbackSender::send("a@b.c", 2, "offline words"), FeedbackSender::Result::Offline);
    // The network must be back on to see MissingField: offline, an empty address gives Offline as
    // well.
    setOnline(true);
    EXPECT_EQ(FeedbackSender::send("", 2, "no address"), FeedbackSender::Result::MissingField);
    EXPECT_EQ(FeedbackSender::send("a@b.c", 2, ""), FeedbackSender::Result::MissingField);

    // A later post goes through the same queue, so once it has arrived the others would have too.
    test_support::LogCapture log;
    const auto seen = sendAndWait("a@b.c", 1, "online words", log);
    // One request in total means that none of the three calls above posted anything.
    EXPECT_EQ(server.count(), 1u);
    EXPECT_NE(seen.body.find("online words"), std::string::npos);
}

TEST_F(FeedbackSenderTest, FailedPostIsLoggedWithTheClientsError) {
    status = 503;
    test_support::LogCapture log;
    // The send itself still returns Sent, which sendAndWait expects even here; the 503 shows up
    // later, in the log.
    sendAndWait("a@b.c", 0, "words", log);
    EXPECT_TRUE(log.contains("Error: HTTP status 503"));
    EXPECT_FALSE(log.contains("Success to send feedback"));
}

}  // namespace
