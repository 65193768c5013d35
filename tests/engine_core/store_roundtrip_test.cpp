/*
 * Exercises the typed key-value store through real files in scratch folders. Most checks set
 * values in one store, flush, then open another store on the same path, so what is read back has
 * gone through the file and not through memory. Others look at what stays in memory: defaults,
 * type mismatches and values kept after a failed flush. Each test declares its TempDir before any
 * store of its own, so the folder is removed after those stores are gone.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>

#include "engine/store.h"
#include "file_bytes.h"
#include "log_capture.h"
#include "temp_dir.h"

using engine::KeyValueStore;
using test_support::LogCapture;
using test_support::TempDir;

namespace {

TEST(StoreValues, TypedValuesAndDefaults) {
    TempDir dir;
    KeyValueStore s(dir / "store.dat");
    EXPECT_EQ(s.getInt("absent", 7), 7);
    EXPECT_EQ(s.getString("absent", "dflt"), "dflt");
    s.setInt("n", 5);
    s.setDouble("d", 2.5);
    s.setFloat("f", 1.25f);
    s.setBool("b", true);
    s.setString("s", "text");
    // A read of another type gives the default, not a conversion.
    EXPECT_EQ(s.getString("n", "dflt"), "dflt");
    // Float and double are separate types too: 2.5 fits a float exactly, yet reading the stored
    // double with getFloat gives the default, and the same holds the other way round for "f".
    EXPECT_FLOAT_EQ(s.getFloat("d", -1.0f), -1.0f);
    EXPECT_DOUBLE_EQ(s.getDouble("f", -1.0), -1.0);
    EXPECT_EQ(s.getInt("b", -1), -1);
    EXPECT_FALSE(s.getBool("s", false));
    EXPECT_EQ(s.getInt("n"), 5);
    // Setting another type replaces the value.
    s.setString("n", "five");
    EXPECT_EQ(s.getInt("n", -1), -1);
    EXPECT_EQ(s.getString("n"), "five");
    s.remove("n");
    EXPECT_FALSE(s.has("n"));
    // Keys are expected sorted, not in the order they were set (n, d, f, b, s), and without the
    // removed "n".
    EXPECT_EQ(s.keys(), (std::vector<std::string>{"b", "d", "f", "s"}));
}

TEST(StoreValues, UnflushedWritesAreNotOnDisk) {
    TempDir dir;
    {
        // The inner scope destroys the store with "lost" still unflushed, so the test fails if
        // destruction writes pending values.
        KeyValueStore s(dir / "store.dat");
        s.setInt("kept", 1);
        ASSERT_TRUE(s.flush());
        s.setInt("lost", 2);
    }
    KeyValueStore again(dir / "store.dat");
    EXPECT_EQ(again.getInt("kept"), 1);
    EXPECT_FALSE(again.has("lost"));
}

TEST(StoreValues, HostileKeysAndValuesRoundTripExactly) {
    // The explicit length 3 keeps the NUL and the byte after it; building from the literal alone
    // would stop at "a".
    const std::string nulInside("a\0b", 3);
    const std::string longValue(1 << 20, 'x');
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"with space", "two words"},
        {"a/b/../c", "/etc/passwd"},
        {"<key>", "</string><string>"},
        {"\"quoted\" 'single'", "\"\\\n\t\r"},
        {"ключ ☃ 鍵", "значение ✓"},
        {"", "empty key"},
        {nulInside, nulInside},
        {"long", longValue},
        {"empty value", ""},
    };
    const double nanPayload = std::bit_cast<double>(0x7ff8dead'beef0001ull);
    const std::vector<std::pair<std::string, double>> doubles = {
        {"nan", std::numeric_limits<double>::quiet_NaN()},
        {"nan payload", nanPayload},
        {"inf", std::numeric_limits<double>::infinity()},
        {"-inf", -std::numeric_limits<double>::infinity()},
        {"-0", -0.0},
        {"denorm", std::numeric_limits<double>::denorm_min()},
        {"tenth", 0.1},
    };
    const std::vector<std::pair<std::string, float>> floats = {
        {"fnan", std::numeric_limits<float>::quiet_NaN()},
        {"finf", -std::numeric_limits<float>::infinity()},
        {"f-0", -0.0f},
        {"fmax", std::numeric_limits<float>::max()},
    };
    TempDir dir;
    {
        KeyValueStore s(dir / "store.dat");
        for (const auto& [k, v] : strings) s.setString(k, v);
        for (const auto& [k, v] : doubles) s.setDouble("d:" + k, v);
        for (const auto& [k, v] : floats) s.setFloat(k, v);
        s.setInt("imin", std::numeric_limits<int>::min());
        s.setInt("imax", std::numeric_limits<int>::max());
        s.setBool("b/ü", true);
        ASSERT_TRUE(s.flush());
    }
    KeyValueStore s(dir / "store.dat");
    // The default differs from the stored texts, so a lost "empty value" entry shows as MISSING
    // instead of passing as empty.
    for (const auto& [k, v] : strings) EXPECT_EQ(s.getString(k, "MISSING"), v) << k;
    // Compared as bits, because == fails for a NaN against itself and takes -0.0 for 0.0, which
    // would hide a lost sign.
    for (const auto& [k, v] : doubles)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(s.getDouble("d:" + k, 42.0)),
                  std::bit_cast<std::uint64_t>(v))
            << k;
    for (const auto& [k, v] : floats)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(s.getFloat(k, 42.0f)),
                  std::bit_cast<std::uint32_t>(v))
            << k;
    EXPECT_EQ(s.getInt("imin"), std::numeric_limits<int>::min());
    EXPECT_EQ(s.getInt("imax"), std::numeric_limits<int>::max());
    EXPECT_TRUE(s.getBool("b/ü"));
    // 9 strings, 7 doubles, 4 floats and the 3 set singly make 23; another count means keys merged
    // or stray ones appeared.
    EXPECT_EQ(s.keys().size(), strings.size() + doubles.size() + floats.size() + 3);
}

TEST(StoreThreads, TwoWritersLoseNothingFlushed) {
    TempDir dir;
    constexpr int kPerThread = 2000;
    {
        KeyValueStore s(dir / "store.dat");
        // ASSERT_ macros return from the enclosing void function, here the lambda, so a failure
        // ends that thread's loop and not the test.
        auto writer = [&](const std::string& prefix) {
            for (int i = 0; i < kPerThread; ++i) {
                s.setInt(prefix + std::to_string(i), i);
                // Reads and flushes interleave with the other thread's writes.
                ASSERT_EQ(s.getInt(prefix + std::to_string(i), -1), i);
                // Flushes at i = 0, 250 and so on to 1750, eight per thread; the flush after the
                // loop covers 1751 to 1999.
                if (i % 250 == 0) {
                    ASSERT_TRUE(s.flush());
                }
            }
            ASSERT_TRUE(s.flush());
        };
        // Different prefixes keep the two key sets disjoint, so the count below must be 2 * 2000 =
        // 4000 whichever thread flushes last.
        std::thread a(writer, "main/");
        std::thread b(writer, "ads thread/");
        a.join();
        b.join();
    }
    KeyValueStore s(dir / "store.dat");
    ASSERT_EQ(s.keys().size(), 2u * kPerThread);
    for (int i = 0; i < kPerThread; ++i) {
        ASSERT_EQ(s.getInt("main/" + std::to_string(i), -1), i);
        ASSERT_EQ(s.getInt("ads thread/" + std::to_string(i), -1), i);
    }
}

TEST(StoreFlush, FailureKeepsValuesAndALaterFlushSucceeds) {
    TempDir dir;
    // With a regular file at "data", data/store.dat cannot be created, so the flush fails whatever
    // the user's permissions are.
    test_support::writeBytes(dir / "data", "a file where the folder should be");
    KeyValueStore s(dir / "data/store.dat");
    s.setInt("best", 1234);
    {
        LogCapture log;
        EXPECT_FALSE(s.flush());
        EXPECT_TRUE(log.contains("cannot write data"));
    }
    EXPECT_EQ(s.getInt("best"), 1234);
    std::filesystem::remove(dir / "data");
    std::filesystem::create_directory(dir / "data");
    // No value is set between the two flushes, so the failed one must have left "best" pending.
    EXPECT_TRUE(s.flush());
    KeyValueStore again(dir / "data/store.dat");
    EXPECT_EQ(again.getInt("best"), 1234);
}

TEST(StoreGlobal, OpenStoreSwitchesTheProcessStore) {
    TempDir dir;
    engine::openStore(dir / "one.dat");
    engine::store().setInt("k", 1);
    ASSERT_TRUE(engine::store().flush());
    EXPECT_EQ(engine::store().file(), dir / "one.dat");
    engine::openStore(dir / "two.dat");
    EXPECT_FALSE(engine::store().has("k"));
    // "k" must be found again, having been flushed before the switch.
    engine::openStore(dir / "one.dat");
    EXPECT_EQ(engine::store().getInt("k"), 1);
}

}  // namespace
