// One registration against a loopback backend: the request it sends and how each answer ends.
#include <rapidjson/document.h>

#include "log_capture.h"
#include "registration_fixture.h"
#include "silent_port.h"

namespace backend_test {
namespace {

// One row of the answer table. The failure text joins HTTP status, error code and message with
// underscores, so "200_7_bad" is status 200, err_code 7 and message "bad". The code is -1 when a
// 200 answer gives no usable error of its own.
struct AnswerCase {
    const char* name;
    int status;
    std::string body;
    // Expected outcome: the failure text, or empty for success.
    std::string failure;
    // The host report it causes ("" for none).
    std::string report;
};

// Googletest finds this overload by argument type and prints the row's name; otherwise it would
// dump the struct's raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << c.name;
}

class RegistrationAnswer : public RegistrationTest,
                           public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RegistrationAnswer, EndsAsTheTableSays) {
    const AnswerCase& c = GetParam();
    // The answer must be in place before Initialize, which sends the request.
    answerWith(c.status, c.body);
    service.Initialize("fern-2", true, "", "", "");
    ASSERT_TRUE(waitForOutcomes(1));

    const auto events = outcomes();
    ASSERT_EQ(events.size(), 1u);
    // The default 0.0 shows that no success time was stored. A success must store the time and
    // pass the user id to analytics; a failure must do neither.
    const double stored = engine::store().getDouble(PelvonService::kLastSuccessTimeKey, 0.0);
    if (c.failure.empty()) {
        EXPECT_EQ(events[0].name, "BRX_RegisterUserSuccess");
        EXPECT_EQ(analytics.userIds, std::vector<std::string>{"u1"});
        EXPECT_DOUBLE_EQ(stored, kStart);
    } else {
        EXPECT_EQ(events[0].name, "BRX_RegisterUserFailed");
        EXPECT_EQ(errorMessage(events[0]), c.failure);
        EXPECT_TRUE(analytics.userIds.empty());
        EXPECT_EQ(stored, 0.0);
    }

    // A host report is expected when a 200 answer has unusable or negative content, not for a
    // success or an error status.
    const auto report = onlyReport();
    if (c.report.empty()) {
        EXPECT_FALSE(report.has_value());
        return;
    }
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->first, c.report);
    // The report carries the request and the raw answer, as one JSON object.
    rapidjson::Document text;
    // The request body is itself JSON held in a string, so its quotes are escaped in the report.
    // Parsing first gives back the plain text that the checks below compare.
    text.Parse(report->second.c_str());
    ASSERT_TRUE(text.IsObject()) << report->second;
    ASSERT_TRUE(text.HasMember("body") && text["body"].IsString());
    ASSERT_TRUE(text.HasMember("response") && text["response"].IsString());
    EXPECT_EQ(text["response"].GetString(), c.body);
    EXPECT_NE(std::string(text["body"].GetString()).find("\"project_id\":\"fern-2\""),
              std::string::npos);
}

// After the prefix "200_3_" this makes 206 bytes. Only 99 are kept, so 93 of the 200 letters
// survive in the expected text.
const std::string kLongMessage(200, 'm');
// Answers as deep as the client's body cap lets through.
const std::size_t kCap = engine::HttpClient::kDefaultMaxBodyBytes;
// Never closed, so it is not valid JSON and must end as a parse error. At this depth, a parser
// that calls itself for each level could run out of stack.
const std::string kOpenNesting(kCap, '[');
// Valid JSON of the same depth: it parses, and then fails because the root is an array and has no
// success field.
const std::string kClosedNesting = std::string(kCap / 2, '[') + std::string(kCap / 2, ']');

// The rows follow the order of the decisions. An error status fails whatever the body says, even a
// body that reports success. A 200 body must parse, then have an object root with a success field,
// and that field must be the JSON value true: the string "true" counts as present but not as
// success, so the err object is looked for next. A success still needs result.pelvon_id as a
// string. Each stage has its own failure text, and the report name tells a refusal by the server
// from a malformed answer.
INSTANTIATE_TEST_SUITE_P(
    Answers, RegistrationAnswer,
    ::testing::Values(
        AnswerCase{"Success", 200, R"({"success":true,"result":{"pelvon_id":"u1"}})", "", ""},
        AnswerCase{"ServerSaysNo", 200, R"({"success":false,"err":{"err_code":7,"message":"bad"}})",
                   "200_7_bad", "LogBRXServerReturnFalseException"},
        AnswerCase{"NoErr", 200, R"({"success":false})", "200_-1_Missing err field",
                   "LogBRXServerReturnFalseException"},
        AnswerCase{"ErrWithoutMembers", 200, R"({"success":false,"err":{}})",
                   "200_-1_Missing err.message field", "LogBRXServerReturnFalseException"},
        AnswerCase{"ErrNotObject", 200, R"({"success":false,"err":"boom"})",
                   "200_-1_Missing err.message field", "LogBRXServerReturnFalseException"},
        AnswerCase{"SuccessNotTrue", 200, R"({"success":"true","result":{"pelvon_id":"u1"}})",
                   "200_-1_Missing err field", "LogBRXServerReturnFalseException"},
        AnswerCase{"NotJson", 200, "<html>Service Unavailable</html>", "200_-1_ParseJsonError",
                   "LogBRXParseJsonException"},
        AnswerCase{"EmptyBody", 200, "", "200_-1_ParseJsonError", "LogBRXParseJsonException"},
        AnswerCase{"NestedToTheBodyCap", 200, kOpenNesting, "200_-1_ParseJsonError",
                   "LogBRXParseJsonException"},
        AnswerCase{"NestedAndClosed", 200, kClosedNesting, "200_-1_Missing success field",
                   "LogBRXServerException"},
        AnswerCase{"NoSuccess", 200, R"({"result":{"pelvon_id":"u1"}})",
                   "200_-1_Missing success field", "LogBRXServerException"},
        AnswerCase{"RootNotObject", 200, R"([true])", "200_-1_Missing success field",
                   "LogBRXServerException"},
        AnswerCase{"NoResult", 200, R"({"success":true})", "200_-1_Miss result.pelvon_id field",
                   "LogBRXServerException"},
        AnswerCase{"ResultNotObject", 200, R"({"success":true,"result":"u1"})",
                   "200_-1_Miss result.pelvon_id field", "LogBRXServerException"},
        AnswerCase{"IdNotString", 200, R"({"success":true,"result":{"pelvon_id":17}})",
                   "200_-1_Miss result.pelvon_id field", "LogBRXServerException"},
        AnswerCase{"LongMessageIsCut", 200,
                   R"({"success":false,"err":{"err_code":3,"message":")" + kLongMessage + "\"}}",
                   ("200_3_" + kLongMessage).substr(0, 99), "LogBRXServerReturnFalseException"},
        // An error status is a failed request: the client's error, no host report.
        AnswerCase{"ServerError", 500, R"({"success":true,"result":{"pelvon_id":"u1"}})",
                   "500_0_HTTP status 500", ""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RegistrationTest, RequestHasTheBodyInMemberOrderAndBothHeaders) {
    // The quote inside the last argument checks that values are escaped and not simply pasted into
    // the body.
    service.Initialize("fern-2", true, "e@mail.example", "+84 1", "fb\"1");
    ASSERT_TRUE(waitForOutcomes(1));
    ASSERT_EQ(server.count(), 1u);
    const auto seen = server.seen().front();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/api/v2/users");
    EXPECT_EQ(seen.header("Content-Type"), "application/json");
    EXPECT_EQ(seen.header("Authorization"),
              std::string("Basic ") + blockgame::settings::kBackendCredentialProduction);
    // The body is compared as text, so a changed member order fails, and so does leaving out a
    // member whose value is empty.
    EXPECT_EQ(seen.body, R"({"m_platform":2,"project_id":"fern-2","email":"e@mail.example",)"
                         R"("phone_number":"+84 1","fb_id":"fb\"1","ios_idfa":"","ios_idfv":"",)"
                         R"("android_advertising_id":"38400000-8cf0-11bd-b23e-10b96e40000d"})");
}

TEST_F(RegistrationTest, TestEndpointUsesTheTestCredential) {
    // The second argument selects the credential: false here, true in the tests that expect the
    // production one.
    service.Initialize("fern-2", false, "", "", "");
    ASSERT_TRUE(waitForOutcomes(1));
    ASSERT_EQ(server.count(), 1u);
    EXPECT_EQ(server.seen().front().header("Authorization"),
              std::string("Basic ") + blockgame::settings::kBackendCredentialTest);
}

TEST_F(RegistrationTest, CredentialAndRequestNeverReachTheLog) {
    // The capture must exist before the service runs, or the first lines would be missed.
    test_support::LogCapture log;
    answerWith(502, "bad gateway");
    service.Initialize("fern-2", true, "", "", "");
    ASSERT_TRUE(waitForOutcomes(1));
    // The first answer fails on its status and the second while parsing, so two different failure
    // paths get the chance to log something.
    answerWith(200, "not json");
    service.AppEnterForeground();
    // Outcomes add up over the test, so the second attempt is awaited as a total of 2.
    ASSERT_TRUE(waitForOutcomes(2));

    EXPECT_FALSE(log.lines().empty());  // the failed request was logged, by its tag
    for (const auto& line : log.lines()) {
        // The line is not printed on failure here, unlike in the next two checks, because it would
        // then contain the credential.
        EXPECT_EQ(line.find(blockgame::settings::kBackendCredentialProduction), std::string::npos);
        EXPECT_EQ(line.find("38400000-8cf0"), std::string::npos) << line;
        EXPECT_EQ(line.find("Authorization"), std::string::npos) << line;
    }
}

TEST_F(RegistrationTest, EmptyAdvertisingIdSendsNothing) {
    setAdvertisingId("");
    service.Initialize("fern-2", true, "", "", "");
    // Reported at once, without any request.
    const auto events = outcomes();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "BRX_RegisterUserFailed");
    // Status and code are both 0 because no answer ever arrived.
    EXPECT_EQ(errorMessage(events[0]), "0_0_android_advertising_id is empty");
    const auto report = onlyReport();
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->first, "LogBRXMissingAIDException");
    // The response member is still present, as an empty string, so a reader of the report finds
    // the same members in both situations.
    EXPECT_NE(report->second.find(R"("response":"")"), std::string::npos);

    // A return to the foreground tries again, and again sends nothing.
    service.AppEnterForeground();
    // The condition is never true, so this pumps for the full 0.2 seconds and gives an unwanted
    // request time to reach the server.
    test_support::pumpUntil([] { return false; }, 0.2);
    EXPECT_EQ(outcomes().size(), 2u);
    EXPECT_EQ(server.count(), 0u);
}

TEST_F(RegistrationTest, TransportFailureCarriesTheClientsError) {
    test_support::ClosedPort closed;
    // Replaces the address before Initialize uses it. If it were refused, the request would not go
    // to the closed port and the test would prove nothing.
    ASSERT_TRUE(PelvonService::setBaseUrlOverride(closed.url()));
    service.Initialize("fern-2", true, "", "", "");
    ASSERT_TRUE(waitForOutcomes(1));
    const auto events = outcomes();
    EXPECT_EQ(events[0].name, "BRX_RegisterUserFailed");
    EXPECT_EQ(errorMessage(events[0]), "0_0_Couldn't connect to server");
    // A connection that fails is treated like an error status: the failure event is sent, but no
    // host report.
    EXPECT_FALSE(onlyReport().has_value());
}

TEST_F(RegistrationTest, CutMessageKeepsWholeCharacters) {
    // "200_3_" is 6 bytes; 2-byte characters put the 99th byte in the middle of one.
    std::string message;
    // Each character takes two bytes in UTF-8, so the message is 120 bytes long and has to be cut.
    for (int i = 0; i < 60; ++i) message += "\xC3\xA9";
    answerWith(200, R"({"success":false,"err":{"err_code":3,"message":")" + message + "\"}}");
    service.Initialize("fern-2", true, "", "", "");
    ASSERT_TRUE(waitForOutcomes(1));
    const std::string text = errorMessage(outcomes()[0]);
    // After the 6-byte prefix, 93 bytes remain, which is 46 whole characters and half of another.
    // The half is dropped, leaving 92 bytes of message and 98 in total.
    EXPECT_EQ(text, "200_3_" + message.substr(0, 92));
}

TEST(RegistrationOverride, RefusesAddressesOffThisMachine) {
    EXPECT_FALSE(PelvonService::setBaseUrlOverride("https://backend.example.invalid/"));
    // Text before the @ is user information, so the real host is the name after it. A check that
    // only compared the start of the address would accept this one.
    EXPECT_FALSE(PelvonService::setBaseUrlOverride("http://127.0.0.1@backend.example.invalid/"));
    EXPECT_TRUE(PelvonService::setBaseUrlOverride(""));
}

}  // namespace
}  // namespace backend_test
