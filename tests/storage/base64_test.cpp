/*
 * Checks encoding and decoding against known pairs, over all byte values and with malformed input,
 * which decode answers with an empty optional instead of a partial result.
 */
#include "storage/base64.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64, Rfc4648Vectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Base64::encode(std::string_view(plain)), encoded);
        const auto decoded = Base64::decode(encoded);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
    }
}

TEST(Base64, EveryByteValueRoundTrips) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(255 - i));
    const std::string text = Base64::encode(bytes);
    // 256 bytes make 86 groups of three, the last one padded, so 86 * 4 = 344 characters.
    EXPECT_EQ(text.size(), 344u);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(Base64::decode(text), bytes);
}

TEST(Base64, TextThatIsNotBase64IsRefused) {
    // Covers missing, surplus and misplaced padding, whitespace, and the characters - and _ of the
    // URL-safe alphabet.
    for (const char* bad : {"Zg=", "Zg", "Z===", "====", "=Zg=", "Zg==Zg==", "Zm9v!A==", "Zm 9v",
                            "Zm9v\n", "Zm-_", "Zg=a"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Base64::decode(bad).has_value());
    }
}

}  // namespace
