// Damaged store files: each is detected, reported in the log and never read as data; the store
// falls back to the previous good file or starts empty.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/store.h"
#include "file_bytes.h"
#include "log_capture.h"
#include "temp_dir.h"

using engine::KeyValueStore;
using test_support::LogCapture;
using test_support::readBytes;
using test_support::TempDir;
using test_support::writeBytes;

namespace {

// Every call opens the store anew and closes it on return, so a second call on the same path
// leaves its own generation in the main file and the earlier one in the previous file. ASSERT_TRUE
// in a void helper only leaves the helper: a failed flush marks the test as failed, but the caller
// carries on.
void writeGeneration(const std::filesystem::path& file, int gen) {
    KeyValueStore s(file);
    s.setInt("gen", gen);
    s.setString("name", "player " + std::to_string(gen));
    s.setBool("sound", gen % 2 == 0);
    ASSERT_TRUE(s.flush());
}

bool hasBadFile(const TempDir& dir) {
    // Whatever follows "bad-" is left open, so callers rely only on the prefix.
    for (const auto& name : dir.entries())
        if (name.rfind("store.dat.bad-", 0) == 0) return true;
    return false;
}

// A good file of one generation, as bytes.
std::string goodBytes(int gen) {
    TempDir dir;
    writeGeneration(dir / "store.dat", gen);
    // The helper has already closed its store here, and the bytes are returned as a string of
    // their own, which outlives the local directory object.
    return readBytes(dir / "store.dat");
}

TEST(StoreDamage, EveryTruncationIsDetected) {
    const std::string good = goodBytes(1);
    ASSERT_GT(good.size(), 20u);
    // Lengths run from 0, an empty file, to one byte short of the whole; the full length is left
    // out because that file is good.
    for (std::size_t len = 0; len < good.size(); ++len) {
        TempDir dir;
        writeBytes(dir / "store.dat", good.substr(0, len));
        // The capture has to exist before the store does, because the messages checked below come
        // from opening the file.
        LogCapture log;
        KeyValueStore s(dir / "store.dat");
        ASSERT_TRUE(s.keys().empty()) << "truncated at " << len;
        ASSERT_TRUE(log.contains("damaged")) << "truncated at " << len;
        ASSERT_TRUE(hasBadFile(dir)) << "truncated at " << len;
        // The damaged file was moved aside rather than copied, so its old name is free again.
        ASSERT_FALSE(std::filesystem::exists(dir / "store.dat"));
    }
}

TEST(StoreDamage, EveryBitFlipIsDetected) {
    const std::string good = goodBytes(1);
    for (std::size_t i = 0; i < good.size(); ++i) {
        // The lowest and the highest bit of each byte are tried: 0x41 becomes 0x40 with bit 0 and
        // 0xC1 with bit 7.
        for (int bit : {0, 7}) {
            std::string bad = good;
            bad[i] = static_cast<char>(bad[i] ^ (1 << bit));
            TempDir dir;
            writeBytes(dir / "store.dat", bad);
            LogCapture log;
            KeyValueStore s(dir / "store.dat");
            ASSERT_TRUE(s.keys().empty()) << "byte " << i << " bit " << bit;
            ASSERT_TRUE(log.contains("damaged")) << "byte " << i << " bit " << bit;
        }
    }
}

TEST(StoreDamage, DamagedNewestFallsBackToThePreviousGoodFile) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    };
    const Case cases[] = {
        {"empty", [](const auto& f) { writeBytes(f, ""); }},
        {"garbage", [](const auto& f) { writeBytes(f, "not a store at all"); }},
        {"bit flip",
         [](const auto& f) {
             std::string b = readBytes(f);
             // Flips one bit near the end and keeps the length, so only a check of the content can
             // notice it.
             b[b.size() - 3] ^= 0x10;
             writeBytes(f, b);
         }},
        {"truncated",
         [](const auto& f) {
             std::string b = readBytes(f);
             writeBytes(f, b.substr(0, b.size() / 2));
         }},
        {"a folder",
         [](const auto& f) {
             // A directory cannot be created over an existing file, so the file goes first; the
             // store then finds its name taken by something it cannot read as a file.
             std::filesystem::remove(f);
             std::filesystem::create_directory(f);
         }},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const auto file = dir / "store.dat";
        writeGeneration(file, 1);
        writeGeneration(file, 2);  // generation 1 is now the previous file
        c.damage(file);
        {
            // This scope closes the recovered store and its log before the file is opened again,
            // so the second capture sees only what the second open reports.
            LogCapture log;
            KeyValueStore s(file);
            EXPECT_EQ(s.getInt("gen"), 1) << c.name;
            EXPECT_EQ(s.getString("name"), "player 1") << c.name;
            EXPECT_TRUE(log.contains("damaged")) << c.name;
            EXPECT_TRUE(log.contains("previous")) << c.name;
            EXPECT_TRUE(hasBadFile(dir)) << c.name;
            // Flushing the recovered state writes a good main file again.
            EXPECT_TRUE(s.flush());
        }
        LogCapture log;
        // No value was set after the recovery, yet this open must be silent. The flush above
        // therefore has to write even without a change by the caller; otherwise the main file
        // would still be absent and the fallback would be logged again.
        KeyValueStore again(file);
        EXPECT_EQ(again.getInt("gen"), 1) << c.name;
        EXPECT_TRUE(log.lines().empty()) << c.name;
    }
}

TEST(StoreDamage, BothFilesDamagedStartsEmpty) {
    TempDir dir;
    const auto file = dir / "store.dat";
    writeGeneration(file, 1);
    // The second write is what creates the previous file, so that there are two files to damage.
    writeGeneration(file, 2);
    writeBytes(file, "junk");
    writeBytes(dir / "store.dat.prev", "junk too");
    LogCapture log;
    KeyValueStore s(file);
    EXPECT_TRUE(s.keys().empty());
    EXPECT_TRUE(log.contains("starting empty"));
    EXPECT_EQ(dir.entries().size(), 2u);  // both moved aside, nothing deleted
}

TEST(StoreDamage, MissingNewestWithGoodPreviousUsesIt) {
    // The instant between the two renames of a flush: only the previous file is there.
    TempDir dir;
    const auto file = dir / "store.dat";
    writeGeneration(file, 1);
    writeGeneration(file, 2);
    // Generation 2 disappears with the main file, so reading 1 below shows that the value came
    // from the previous file.
    std::filesystem::remove(file);
    LogCapture log;
    KeyValueStore s(file);
    EXPECT_EQ(s.getInt("gen"), 1);
    EXPECT_TRUE(log.contains("previous"));
}

TEST(StoreDamage, StaleTemporaryFileIsIgnoredAndRemoved) {
    TempDir dir;
    const auto file = dir / "store.dat";
    writeGeneration(file, 3);
    // The leftover is cut from generation 9 while the main file holds 3, so a value taken from the
    // wrong file would show.
    writeBytes(dir / "store.dat.tmp", goodBytes(9).substr(0, 25));
    LogCapture log;
    KeyValueStore s(file);
    EXPECT_EQ(s.getInt("gen"), 3);
    EXPECT_TRUE(log.contains("temporary"));
    EXPECT_FALSE(std::filesystem::exists(dir / "store.dat.tmp"));
}

TEST(StoreDamage, OnlyTemporaryFilesOfEndedProcessesAreRemoved) {
    TempDir dir;
    const auto file = dir / "store.dat";
    writeGeneration(file, 3);
    // A process that has ended (a reaped child) and one that still runs (the test's parent).
    const pid_t ended = ::fork();
    // _exit skips the exit handlers and stdio buffers the child inherited from the test process,
    // which would otherwise run or be written twice.
    if (ended == 0) ::_exit(0);
    // Stops on -1, a failed fork, before the wait, where -1 would mean any child. The wait matters
    // because an unreaped child keeps its process id and could still pass for a running one.
    ASSERT_GT(ended, 0);
    ::waitpid(ended, nullptr, 0);
    // The process id in the name tells the two files apart: an ended process 4321 gives
    // "store.dat.tmp.4321.1". Both get the same cut content, so content cannot decide which one is
    // removed.
    const auto stale = dir / ("store.dat.tmp." + std::to_string(ended) + ".1");
    const auto live = dir / ("store.dat.tmp." + std::to_string(::getppid()) + ".7");
    writeBytes(stale, goodBytes(9).substr(0, 25));
    writeBytes(live, goodBytes(9).substr(0, 25));
    KeyValueStore s(file);
    EXPECT_EQ(s.getInt("gen"), 3);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(live)) << "another running writer's file was taken";
}

TEST(StoreDamage, NewerFormatVersionIsNotReadAsData) {
    TempDir dir;
    std::string b = goodBytes(1);
    // Only the fifth byte changes; the log must name the version as the reason, and the file must
    // survive under another name.
    b[4] = 2;  // format version 2
    writeBytes(dir / "store.dat", b);
    LogCapture log;
    KeyValueStore s(dir / "store.dat");
    EXPECT_TRUE(s.keys().empty());
    EXPECT_TRUE(log.contains("version"));
    EXPECT_TRUE(hasBadFile(dir));  // kept, not deleted
}

}  // namespace
