// The byte-level cipher against a reference written here from the published description of the
// corrected block TEA, in its one-function form (negative n deciphers), with the block layout
// (little-endian words, length word last) built by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "storage/xxtea.h"

namespace {

// Works in place: n above 1 enciphers n words, n below -1 deciphers -n words, and a block of one
// word is left unchanged.
void referenceBlockTea(std::uint32_t* v, int n, const std::uint32_t key[4]) {
    const std::uint32_t delta = 0x9e3779b9;
    std::uint32_t y, z, sum;
    unsigned rounds, e;
    int p;
    // Captures by reference, so each call uses the current y, z, sum, p and e; they must be up to
    // date before it runs.
    auto mix = [&] {
        return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^
               ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
    };
    if (n > 1) {
        // Short blocks get more rounds: 2 words take 6 + 26 = 32, 3 words take 6 + 17 = 23.
        rounds = 6 + 52 / n;
        sum = 0;
        z = v[n - 1];
        do {
            sum += delta;
            e = (sum >> 2) & 3;
            for (p = 0; p < n - 1; p++) {
                y = v[p + 1];
                // mix still reads the previous z; only then does z become the new word, which
                // chains each word to the one before.
                z = v[p] += mix();
            }
            // The last word has v[0] as its right neighbour. The loop has left p at n - 1, which
            // mix needs for its key index.
            y = v[0];
            z = v[n - 1] += mix();
        } while (--rounds);
    } else if (n < -1) {
        n = -n;
        rounds = 6 + 52 / n;
        // Starts from the sum that enciphering ended with, wrapped to 32 bits, and steps back so
        // that the rounds are undone in reverse order.
        sum = rounds * delta;
        y = v[0];
        do {
            e = (sum >> 2) & 3;
            for (p = n - 1; p > 0; p--) {
                z = v[p - 1];
                y = v[p] -= mix();
            }
            // The loop ends with p at 0, the index mix needs for the first word.
            z = v[n - 1];
            y = v[0] -= mix();
            sum -= delta;
        } while (--rounds);
    }
}

std::vector<std::uint8_t> referenceEncrypt(const std::string& data, const std::string& keyText) {
    std::uint32_t key[4] = {};
    // Key bytes after the sixteenth are dropped, and a shorter key leaves the remaining bytes
    // zero.
    for (std::size_t i = 0; i < 16 && i < keyText.size(); ++i)
        key[i / 4] += std::uint32_t(std::uint8_t(keyText[i])) << (i % 4 * 8);
    // Five data bytes need (5 + 3) / 4 = 2 words, and the extra one holds the length.
    std::vector<std::uint32_t> words((data.size() + 3) / 4 + 1);
    for (std::size_t i = 0; i < data.size(); ++i)
        words[i / 4] += std::uint32_t(std::uint8_t(data[i])) << (i % 4 * 8);
    words.back() = std::uint32_t(data.size());
    referenceBlockTea(words.data(), int(words.size()), key);
    std::vector<std::uint8_t> out;
    // Shifting puts the low byte first whatever the byte order of the machine.
    for (std::uint32_t w : words)
        for (int b = 0; b < 4; ++b) out.push_back(std::uint8_t(w >> (8 * b)));
    return out;
}

struct Case {
    std::string data;
    std::string key;
};

const std::vector<Case> kCases = {
    {"0", "dev@Key9!"},
    {"1234", "dev@Key9!"},
    {"-1234567", "dev@"},
    {"12345", "DEV_SAVEGAME"},
    {std::string("a\0b", 3), "k"},
    {"a longer text that spans many words of the block", "0123456789abcdefEXTRA"},
    {"xy", ""},
};

TEST(Xxtea, MatchesTheReferenceCipher) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.data + " / " + c.key);
        const auto block = xxtea_encrypt(c.data, c.key);
        EXPECT_EQ(block, referenceEncrypt(c.data, c.key));
        EXPECT_EQ(block.size(), 4 * ((c.data.size() + 3) / 4 + 1));
        const auto back = xxtea_decrypt(block, c.key);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(std::string(back->begin(), back->end()), c.data);
    }
}

TEST(Xxtea, KeyBeyondSixteenBytesIsIgnored) {
    EXPECT_EQ(xxtea_encrypt("77", "0123456789abcdef"), xxtea_encrypt("77", "0123456789abcdefZZ"));
    // Changes the sixteenth byte, the last one that counts.
    EXPECT_NE(xxtea_encrypt("77", "0123456789abcdef"), xxtea_encrypt("77", "0123456789abcdeg"));
}

TEST(Xxtea, EmptyDataIsOneZeroWordLeftAlone) {
    // Without data only the length word remains, one word fewer than the cipher needs to do
    // anything.
    const auto block = xxtea_encrypt("", "dev@Key9!");
    EXPECT_EQ(block, std::vector<std::uint8_t>(4, 0));
    // A one-word block can never pass the length test.
    EXPECT_FALSE(xxtea_decrypt(block, "dev@Key9!").has_value());
    EXPECT_FALSE(xxtea_decrypt(std::vector<std::uint8_t>{}, "dev@Key9!").has_value());
}

TEST(Xxtea, LengthWordOutsideTheBlockFails) {
    // Blocks whose deciphered length word claims too much or too little.
    const std::string key = "dev@Key9!";
    std::uint32_t k[4] = {};
    for (std::size_t i = 0; i < key.size(); ++i)
        k[i / 4] |= std::uint32_t(std::uint8_t(key[i])) << (i % 4 * 8);
    // A claim of 4 would need only one data word and 9 would need a third; the largest value
    // probes the size arithmetic for wrap-around.
    for (std::uint32_t claimed : {0u, 4u, 5u, 8u, 9u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(claimed);
        // Built anew for each claim, because the reference enciphers the array in place.
        std::uint32_t words[3] = {0x34333231, 0x00000035, claimed};  // "12345", 12-byte block
        referenceBlockTea(words, 3, k);
        std::vector<std::uint8_t> block;
        for (std::uint32_t w : words)
            for (int b = 0; b < 4; ++b) block.push_back(std::uint8_t(w >> (8 * b)));
        const auto back = xxtea_decrypt(block, key);
        // 12 bytes hold 5..8 data bytes.
        EXPECT_EQ(back.has_value(), claimed >= 5 && claimed <= 8);
        if (back) {
            EXPECT_EQ(back->size(), claimed);
        }
    }
}

}  // namespace
