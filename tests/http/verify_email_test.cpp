#include "app/verify_email.h"

#include <gtest/gtest.h>

namespace {

TEST(VerifyEmail, MatchesThePatternOnTheWholeText) {
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"player@mail.example", true},
        {"first.last@mail.example.org", true},
        {"first_last2@a.b", true},
        {"no-at-sign.example", false},  // still sent by the form, but not an address
        {"player@localhost", false},
        {"player@@mail.example", false},
        {"first..last@mail.example", false},
        {" player@mail.example", false},
        {"player@mail.example\n", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(VerifyEmail(c.text), c.valid) << c.text;
}

TEST(VerifyEmail, LengthGuardStopsAtTheLongestAddress) {
    const std::string domain = "@mail.example";
    const std::string longest = std::string(kMaxEmailBytes - domain.size(), 'a') + domain;
    ASSERT_EQ(longest.size(), kMaxEmailBytes);
    EXPECT_TRUE(VerifyEmail(longest));
    EXPECT_FALSE(VerifyEmail("a" + longest));
}

TEST(VerifyEmail, HugeTextIsRefusedWithoutOverflowingTheStack) {
    // Without the guard the matcher recurses per character and this text crashes the program.
    const std::string huge = std::string(1 << 20, 'a') + "@mail.example";
    EXPECT_FALSE(VerifyEmail(huge));
}

}  // namespace
