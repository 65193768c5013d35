// Sounds are short 16-bit PCM WAV files that differ from each other; the level table parses,
// rises strictly and has names that still read after their first six characters.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "asset_test_support.h"
#include "engine/files.h"
#include "engine/plist.h"

namespace {

// The fmt fields and the samples of one file; readWav leaves the samples empty unless it returns
// true.
struct Wav {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};

// Builds the value from the highest byte down, so the host's byte order does not matter: bytes 10
// 00 00 00 (hex) give 16. The cast stops a byte above 127 from being sign-extended. The caller
// must make sure that four bytes exist at this position.
uint32_t le32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

// A strict little reader: RIFF/WAVE, a fmt chunk and a data chunk.
bool readWav(const std::string& path, Wav* w) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string s = ss.str();
    // 44 bytes are the 12-byte RIFF header, a 24-byte fmt chunk and the 8-byte head of the data
    // chunk. compare() returns non-zero on a mismatch.
    if (s.size() < 44 || s.compare(0, 4, "RIFF") || s.compare(8, 4, "WAVE")) return false;
    size_t at = 12;
    bool fmt = false;
    while (at + 8 <= s.size()) {
        std::string id = s.substr(at, 4);
        uint32_t len = le32(s, at + 4);
        // A chunk that claims more bytes than the file holds is refused before its contents are
        // read.
        if (at + 8 + len > s.size()) return false;
        if (id == "fmt ") {
            // Two 16-bit fields are read as one number: bytes 01 00 01 00 give 0x00010001, so the
            // low half is format 1 and the high half is 1 channel.
            w->format = static_cast<int>(le32(s, at + 8) & 0xffff);
            w->channels = static_cast<int>(le32(s, at + 8) >> 16);
            w->rate = static_cast<int>(le32(s, at + 12));
            w->bits = static_cast<int>(le32(s, at + 22) & 0xffff);
            fmt = true;
        } else if (id == "data" && fmt) {
            // Samples are taken only once fmt has been seen; a data chunk ahead of it is skipped
            // like an unknown one. An odd last byte is dropped.
            w->samples.resize(len / 2);
            std::memcpy(w->samples.data(), s.data() + at + 8, w->samples.size() * 2);
            return true;
        }
        // RIFF pads chunks to an even length without counting the pad byte: a chunk of length 5
        // moves the position by 8 + 5 + 1 = 14.
        at += 8 + len + (len & 1);
    }
    return false;
}

// Crossings per second stand in for pitch: a plain 440 Hz tone changes sign 880 times a second.
struct Character {
    double seconds, crossingsPerSecond;
};

TEST(GeneratedSounds, AreShortPcmEffectsThatSoundDifferent) {
    assettest::resourceRoot();
    std::vector<std::pair<std::string, Character>> seen;
    for (const auto* e : assettest::manifest().ofKind("sound")) {
        Wav w;
        ASSERT_TRUE(readWav(engine::files().fullPathFor(e->name), &w)) << e->name;
        EXPECT_EQ(w.format, 1) << e->name;
        EXPECT_EQ(w.bits, 16) << e->name;
        EXPECT_EQ(w.channels, 1) << e->name;
        double seconds = static_cast<double>(w.samples.size()) / w.rate;
        EXPECT_GT(seconds, 0.02) << e->name;
        EXPECT_LT(seconds, 1.5) << e->name;
        int peak = 0, crossings = 0;
        for (size_t i = 0; i < w.samples.size(); ++i) {
            // Widening to int first lets -32768 become 32768, which the clipping limit below also
            // catches.
            peak = std::max(peak, std::abs(static_cast<int>(w.samples[i])));
            // Zero counts as positive, and the first sample has no predecessor to compare with.
            if (i && (w.samples[i - 1] < 0) != (w.samples[i] < 0)) ++crossings;
        }
        EXPECT_GT(peak, 8000) << e->name << " is nearly silent";
        EXPECT_LT(peak, 32767) << e->name << " clips";
        // Length and brightness: two effects alike in both would be hard to tell apart.
        Character c{seconds, crossings / seconds};
        for (const auto& [other, oc] : seen) {
            // The gap is measured against the longer sound: 0.20 s and 0.25 s differ by 0.05,
            // above 0.0375, so they pass; 0.20 s and 0.22 s differ by 0.02, below 0.033, so their
            // pitch must differ.
            bool lengthDiffers =
                std::abs(c.seconds - oc.seconds) > 0.15 * std::max(c.seconds, oc.seconds);
            bool pitchDiffers = std::abs(c.crossingsPerSecond - oc.crossingsPerSecond) >
                                0.15 * std::max(c.crossingsPerSecond, oc.crossingsPerSecond);
            EXPECT_TRUE(lengthDiffers || pitchDiffers) << e->name << " sounds like " << other;
        }
        // Added after the comparison, so a sound is checked against earlier ones and not against
        // itself.
        seen.emplace_back(e->name, c);
    }
}

TEST(GeneratedLevelTable, RisesStrictlyWithReadableNames) {
    assettest::resourceRoot();
    auto table = engine::readPlist("LevelData.plist");
    ASSERT_TRUE(table);
    const auto& rows = table->asVector();
    ASSERT_GE(rows.size(), 20u);
    // Starting below zero lets the first threshold, 0, pass the strict comparison.
    int previous = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i].asVector();
        ASSERT_GE(row.size(), 2u) << "row " << i;
        ASSERT_EQ(row[0].type(), engine::Value::Type::String) << "row " << i;
        ASSERT_EQ(row[1].type(), engine::Value::Type::Int) << "row " << i;
        std::string name = row[0].asString();
        int threshold = row[1].asInt();
        if (i == 0) {
            EXPECT_EQ(threshold, 0) << "the first level starts at no points";
        }
        EXPECT_GT(threshold, previous) << "row " << i;
        previous = threshold;
        // The level text shows the name without its first six characters.
        ASSERT_GE(name.size(), 7u) << name;
        // The minimum of seven characters ensures that at least one is left to show, so shown[0]
        // is a real letter to test.
        std::string shown = name.substr(6);
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(shown[0]))) << name;
        EXPECT_LE(name.size(), 14u) << name << " is too long for the level panel";
    }
    // A regular player: ten games a day of about 600 points climbs the ladder over weeks.
    double days = previous / (10 * 600.0);
    // previous now holds the last and highest threshold. At 6000 points a day, the two limits
    // place it between 126,000 and 2,190,000 points.
    EXPECT_GT(days, 21) << "the ladder is climbed too fast";
    EXPECT_LT(days, 365) << "the ladder is out of reach";
}

}  // namespace
