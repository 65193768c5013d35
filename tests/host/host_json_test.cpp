// Generic values as JSON text for the host: compact, ASCII only, leaving out what JSON cannot
// carry, and read back into the same values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/host_bridge.h"
#include "log_capture.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// Writes Value trees with HostBridge::toJsonText and compares the exact text, then reads text with
// fromJsonText and compares the resulting Value. The expected texts pin the layout as well as the
// content: no spaces, and object keys in alphabetical order whatever order the map was written in.
// Values that JSON has no form for are dropped on writing, so that test compares text and does not
// read it back. Input that cannot be read must give a null Value and a log line, caught by a
// LogCapture made before the call.
TEST(HostJson, NestedValueRoundTripsThroughText) {
    const Value value(ValueMap{
        {"name", "level_end"},
        {"count", 3},
        {"ratio", 0.25},
        {"flags", ValueVector{true, false, 1, "x", ValueVector{}, ValueMap{}}},
        {"nested", ValueMap{{"deep", ValueVector{ValueMap{{"n", -7}}}}, {"empty", ""}}},
    });
    const std::string text = HostBridge::toJsonText(value);
    EXPECT_EQ(text, R"({"count":3,"flags":[true,false,1,"x",[],{}],"name":"level_end",)"
                    R"("nested":{"deep":[{"n":-7}],"empty":""},"ratio":0.25})");
    EXPECT_EQ(HostBridge::fromJsonText(text), value);
}

TEST(HostJson, KindsJsonCannotCarryAreLeftOut) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Value value(ValueMap{
        {"a", 1},
        {"gone", Value()},
        {"list", ValueVector{Value(), 2, nan, ValueVector{Value()}, inf, "ok"}},
        {"nan", nan},
        {"bad", std::string("\xff\xfe")},
    });
    // The keys "gone", "nan" and "bad" vanish with their values. In the six-element list the null,
    // NaN and infinity go and the rest close up, so positions are not kept; the inner list loses
    // its null but stays as [].
    EXPECT_EQ(HostBridge::toJsonText(value), R"({"a":1,"list":[2,[],"ok"]})");
    EXPECT_EQ(HostBridge::toJsonText(Value()), "");
    EXPECT_EQ(HostBridge::getJsonFromValue(Value()), nullptr);
}

TEST(HostJson, NonAsciiIsEscaped) {
    const Value value(ValueMap{{"city", "Hà Nội"}, {"ключ", "😀"}});
    const std::string text = HostBridge::toJsonText(value);
    // The loop variable is unsigned because a signed char of 0x80 or more would be negative and
    // pass this check.
    for (unsigned char c : text) EXPECT_LT(c, 0x80) << text;
    EXPECT_NE(text.find(R"("H\u00E0 N\u1ED9i")"), std::string::npos) << text;
    // U+1F600 does not fit in 16 bits, so it is written as a surrogate pair: 0xF600 above 0x10000
    // splits into 0xD83D and 0xDE00.
    EXPECT_NE(text.find(R"("\uD83D\uDE00")"), std::string::npos) << text;
    EXPECT_EQ(HostBridge::fromJsonText(text), value);
}

TEST(HostJson, StringsKeepTheirNulBytes) {
    // The length 5 is given because a string built from the bare literal would end at the NUL, as
    // "ab".
    const Value value(
        ValueMap{{"id", std::string("ab\0cd", 5)}, {"list", ValueVector{std::string(1, '\0')}}});
    const std::string text = HostBridge::toJsonText(value);
    EXPECT_EQ(text, R"({"id":"ab\u0000cd","list":["\u0000"]})");
    EXPECT_EQ(HostBridge::fromJsonText(text), value);
}

TEST(HostJson, TreesBecomeValuesOfTheirKind) {
    EXPECT_TRUE(HostBridge::getValueFromJson(nullptr).isNull());
    struct Case {
        const char* json;
        Value expected;
    };
    const Case cases[] = {
        {"null", Value()},
        {"true", Value(true)},
        {"false", Value(false)},
        {"-12", Value(-12)},
        {"2147483647", Value(2147483647)},
        // Wrapping into 32 bits would invent a number; it stays a number.
        {"4294967296", Value(4294967296.0)},
        {"1.5", Value(1.5)},
        {R"("t\u00e9")", Value("té")},
        {R"({"a":[null,{"b":2}]})",
         Value(ValueMap{{"a", ValueVector{Value(), ValueMap{{"b", 2}}}}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const Value value = HostBridge::fromJsonText(c.json);
        // The kind is compared apart from the value, so 2^32 must come back as a double and not
        // merely as an equal number.
        EXPECT_EQ(value.type(), c.expected.type());
        EXPECT_EQ(value, c.expected);
    }
}

TEST(HostJson, TextThatIsNotJsonGivesNullAndALogLine) {
    test_support::LogCapture log;
    const Value value = HostBridge::fromJsonText("{\"a\":");
    const auto logged = log.lines();
    EXPECT_TRUE(value.isNull());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("JSON"), std::string::npos);
}

TEST(HostJson, NestingAsDeepAsAnAnswerCanBeIsRefused) {
    test_support::LogCapture log;
    // 524288 opening and as many closing brackets are well-formed JSON, so the depth is the one
    // thing to refuse.
    const std::string text = std::string(1 << 19, '[') + std::string(1 << 19, ']');
    EXPECT_TRUE(HostBridge::fromJsonText(text).isNull());
    EXPECT_TRUE(log.contains("host JSON not readable")) << ::testing::PrintToString(log.lines());
}

}  // namespace
