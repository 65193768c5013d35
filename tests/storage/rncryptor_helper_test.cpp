// Protected integers and texts in the store: round trips, the sizes of what is stored, the
// key-length marker, and damaged values reading as nothing.
#include "storage/rncryptor_helper.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/store.h"
#include "fresh_process.h"
#include "host/local_host.h"
#include "storage/base64.h"
#include "storage/xxtea.h"

namespace {

// A key of the score key's length, fixed here so the expectations do not depend on the build.
const std::string kKey = "t3st@Key9";

// GoogleTest builds a new fixture object for each test, so each one begins with its own
// FreshProcess.
class RNCryptorHelperTest : public ::testing::Test {
protected:
    test_support::FreshProcess env;
    engine::KeyValueStore& store() { return engine::store(); }
};

TEST_F(RNCryptorHelperTest, IntegerRoundTripSetsTheMarker) {
    RNCryptorHelper::storeInteger(1234, kKey, "a");
    // The marker tells getInteger to decipher with the whole key; without it only the first four
    // key bytes are used.
    EXPECT_TRUE(store().getBool("Updated_a"));
    EXPECT_EQ(RNCryptorHelper::getInteger(kKey, "a"), 1234);
    // The text is enciphered, not stored in the clear.
    EXPECT_NE(store().getString("a"), Base64::encode(std::string_view("1234")));
    EXPECT_NE(RNCryptorHelper::getInteger("otherKey1", "a"), 1234);
}

TEST_F(RNCryptorHelperTest, ExtremeAndNegativeValuesRoundTrip) {
    // The limits give the longest texts, 11 characters for INT_MIN, whose positive counterpart
    // does not fit an int.
    for (int value : {0, -5, 7, INT_MAX, INT_MIN, -1}) {
        SCOPED_TRACE(value);
        RNCryptorHelper::storeInteger(value, kKey, "v");
        EXPECT_EQ(RNCryptorHelper::getInteger(kKey, "v"), value);
    }
}

TEST_F(RNCryptorHelperTest, StoredSizesFollowTheTextLength) {
    // The text is padded to whole 4-byte words, one length word is added, and each group of up to
    // 3 bytes becomes 4 base64 characters. 1234 gives 4 + 4 = 8 bytes and 12 characters; 12345
    // gives 8 + 4 = 12 bytes and 16 characters.
    struct Case {
        int value;
        std::size_t block;
        std::size_t base64;
    };
    // Decimal texts of 1, 2, 4, 5 and 8 characters.
    for (const Case c : {Case{7, 8, 12}, Case{-5, 8, 12}, Case{1234, 8, 12}, Case{12345, 12, 16},
                         Case{-1234567, 12, 16}}) {
        SCOPED_TRACE(c.value);
        RNCryptorHelper::storeInteger(c.value, kKey, "n");
        const std::string stored = store().getString("n");
        EXPECT_EQ(stored.size(), c.base64);
        EXPECT_EQ(Base64::decode(stored)->size(), c.block);
    }
    for (const std::string text : {"a", "abcd", "abcde", "abcdefgh", "abcdefghi"}) {
        SCOPED_TRACE(text);
        RNCryptorHelper::storeString(text, kKey, "s");
        // For "abcde" this is (5 + 3) / 4 + 1 = 3 words, so 12 bytes.
        const std::size_t block = 4 * ((text.size() + 3) / 4 + 1);
        EXPECT_EQ(Base64::decode(store().getString("s"))->size(), block);
        EXPECT_EQ(RNCryptorHelper::getString(kKey, "s"), text);
    }
}

TEST_F(RNCryptorHelperTest, StringRoundTripSetsNoMarker) {
    const std::string record = R"({"board":[0,1,2],"name":"Hà"})";
    RNCryptorHelper::storeString(record, kKey, "KEY_SAVEGAME");
    // Asking has also rules out a marker stored as false.
    EXPECT_FALSE(store().has("Updated_KEY_SAVEGAME"));
    EXPECT_EQ(RNCryptorHelper::getString(kKey, "KEY_SAVEGAME"), record);
}

TEST_F(RNCryptorHelperTest, EmptyTextIsFourZeroBytesAndReadsEmpty) {
    RNCryptorHelper::storeString("", kKey, "s");
    // The block is a single length word of 0, which the cipher leaves as it is. A name that was
    // never stored reads the same, so a caller cannot tell the two apart.
    EXPECT_EQ(store().getString("s"), "AAAAAA==");
    EXPECT_EQ(RNCryptorHelper::getString(kKey, "s"), "");
    EXPECT_EQ(RNCryptorHelper::getString(kKey, "never"), "");
    EXPECT_EQ(RNCryptorHelper::getInteger(kKey, "never"), 0);
}

TEST_F(RNCryptorHelperTest, TextReadsUpToTheFirstZeroByte) {
    // The explicit length carries all five bytes into the call; a plain literal would already end
    // at the zero byte.
    RNCryptorHelper::storeString(std::string("ab\0cd", 5), kKey, "s");
    EXPECT_EQ(RNCryptorHelper::getString(kKey, "s"), "ab");
}

TEST_F(RNCryptorHelperTest, DamagedValuesReadAsNothing) {
    RNCryptorHelper::storeInteger(4321, kKey, "good");
    std::string flipped = store().getString("good");
    // The fourth character holds the low 6 bits of the third byte, so the first cipher word
    // changes while the text stays valid base64.
    flipped[3] = flipped[3] == 'A' ? 'B' : 'A';
    // Eight characters decode to 6 bytes, which is not a whole number of 4-byte words.
    const std::string truncated = store().getString("good").substr(0, 8);
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"not base64", "%%not base64%%"},
        {"bad padding", "AAA="},
        {"one cipher word changed", flipped},
        {"shorter block", truncated},
        {"base64 of plain text", Base64::encode(std::string_view("4321"))},
    };
    for (const auto& [label, text] : damaged) {
        SCOPED_TRACE(label);
        store().setString("i", text);
        // With the marker set getInteger uses the whole key, so the zero comes from the damage and
        // not from the choice of key.
        store().setBool("Updated_i", true);
        store().setString("s", text);
        EXPECT_EQ(RNCryptorHelper::getInteger(kKey, "i"), 0);
        EXPECT_EQ(RNCryptorHelper::getString(kKey, "s"), "");
    }
}

TEST_F(RNCryptorHelperTest, ValueWithoutMarkerUsesTheFirstFourKeyBytes) {
    // As an earlier version wrote it: the first 4 key bytes, no marker.
    store().setString("old", Base64::encode(xxtea_encrypt("850", kKey.substr(0, 4))));
    EXPECT_EQ(RNCryptorHelper::getInteger(kKey, "old"), 850);

    // The same value with the marker claims the whole key and no longer deciphers.
    store().setBool("Updated_old", true);
    EXPECT_EQ(RNCryptorHelper::getInteger(kKey, "old"), 0);

    // And the reverse: written with the whole key, marker lost.
    RNCryptorHelper::storeInteger(850, kKey, "new");
    // Reading now falls back to the first four key bytes, which do not decipher a block written
    // with all nine.
    store().remove("Updated_new");
    EXPECT_EQ(RNCryptorHelper::getInteger(kKey, "new"), 0);
}

TEST_F(RNCryptorHelperTest, Generation2IsBase64OfTheDecimalText) {
    EXPECT_EQ(Base64::encode(std::string_view("370")), "Mzcw");
    EXPECT_EQ(RNCryptorHelper::decodeGeneration2("Mzcw"), 370);
    EXPECT_EQ(RNCryptorHelper::decodeGeneration2(Base64::encode(std::string_view("-42"))), -42);
    EXPECT_EQ(RNCryptorHelper::decodeGeneration2(""), 0);
    EXPECT_EQ(RNCryptorHelper::decodeGeneration2("%%%"), 0);
}

TEST(RNCryptorDecimal, SignAndLeadingDigits) {
    // An optional sign is read, then digits up to the first other character. Leading blanks are
    // not skipped, so " 5" gives 0, and a number beyond the int range stops at the nearer limit.
    const std::pair<std::string, int> cases[] = {
        {"12", 12},
        {"-5", -5},
        {"+7", 7},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {" 5", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(RNCryptorHelper::parseDecimal(text.data(), text.size()), value);
    }
}

}  // namespace
