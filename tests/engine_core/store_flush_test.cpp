// When the store goes to the disk: only for a real change, and once per batch of flushes (the
// frame that ends a game asks for several).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "engine/store.h"
#include "temp_dir.h"

using engine::FlushBatch;
using engine::KeyValueStore;
using test_support::TempDir;

namespace {

TEST(StoreFlushes, AValueSetToWhatItHoldsLeavesTheStoreClean) {
    TempDir dir;
    KeyValueStore s(dir / "store.dat");
    // NaN compares unequal even to itself, so a store comparing with == would see a change on
    // every call and the second flush would write again.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto setAll = [&] {
        s.setBool("b", true);
        s.setInt("n", 3);
        s.setFloat("f", 0.0f);
        s.setDouble("d", nan);
        s.setString("s", "text");
    };
    setAll();
    ASSERT_TRUE(s.flush());
    ASSERT_EQ(s.replaceCount(), 1u);

    // The same five values again: flush still returns true, but the count of file replacements
    // stays at 1.
    setAll();
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(s.replaceCount(), 1u);

    // Values that would be written differently are changes: another type, another bit pattern.
    struct Change {
        const char* what;
        void (*apply)(KeyValueStore&);
    };
    // Negative zero equals zero under ==, and 3.0 equals 3, so these cases need a comparison of
    // bits and of type. The changes pile up on one store.
    const Change changes[] = {
        {"negative zero", [](KeyValueStore& st) { st.setFloat("f", -0.0f); }},
        {"another type", [](KeyValueStore& st) { st.setDouble("n", 3.0); }},
        {"another string", [](KeyValueStore& st) { st.setString("s", "text "); }},
        {"a new key", [](KeyValueStore& st) { st.setBool("new", false); }},
        {"a removed key", [](KeyValueStore& st) { st.remove("b"); }},
    };
    // Starts at the one replacement made above; each case adds exactly one, which ends at 6 after
    // the five changes.
    std::uint64_t expected = 1;
    for (const Change& c : changes) {
        c.apply(s);
        ASSERT_TRUE(s.flush());
        EXPECT_EQ(s.replaceCount(), ++expected) << c.what;
    }
    KeyValueStore again(dir / "store.dat");
    // The sign bit is tested because -0.0 == 0.0 would hold for either zero; the default of 1.0f
    // is positive, so a missing key fails too.
    EXPECT_TRUE(std::signbit(again.getFloat("f", 1.0f)));
    EXPECT_DOUBLE_EQ(again.getDouble("n"), 3.0);
    EXPECT_FALSE(again.has("b"));
}

TEST(StoreFlushes, ABatchWritesOnceAtItsEnd) {
    TempDir dir;
    KeyValueStore s(dir / "store.dat");
    {
        FlushBatch outer;
        s.setInt("a", 1);
        // Inside a batch, true does not mean the data is on the disk: the count is still 0 further
        // down.
        EXPECT_TRUE(s.flush());
        {
            // The end of a nested batch writes nothing; the write waits for the outermost one to
            // close.
            FlushBatch inner;
            s.setInt("b", 2);
            EXPECT_TRUE(s.flush());
        }
        s.setInt("c", 3);
        EXPECT_TRUE(s.flush());
        EXPECT_EQ(s.replaceCount(), 0u);
        EXPECT_FALSE(std::filesystem::exists(dir / "store.dat"));
    }
    // Three flush requests became one replacement, which holds the values set before each of them.
    EXPECT_EQ(s.replaceCount(), 1u);
    KeyValueStore again(dir / "store.dat");
    EXPECT_EQ(again.getInt("a"), 1);
    EXPECT_EQ(again.getInt("b"), 2);
    EXPECT_EQ(again.getInt("c"), 3);

    // A batch in which nothing asked for a flush writes nothing.
    { FlushBatch idle; }
    EXPECT_EQ(s.replaceCount(), 1u);
}

TEST(StoreFlushes, AStoreGoneInsideABatchKeepsWhatWasFlushed) {
    TempDir dir;
    {
        FlushBatch batch;
        // Declared after the batch, so it is destroyed first, while the batch is still open. The
        // flushed value must reach the disk all the same, and the end of the batch must cope with
        // a store that is gone.
        KeyValueStore s(dir / "store.dat");
        s.setString("saved", "yes");
        s.flush();
    }
    KeyValueStore again(dir / "store.dat");
    EXPECT_EQ(again.getString("saved"), "yes");
}

TEST(StoreFlushes, AnotherThreadFlushesAtOnceDuringABatch) {
    TempDir dir;
    KeyValueStore s(dir / "store.dat");
    // The batch belongs to the thread that opened it and stays open to the end of the test, so the
    // replacement counted below can only come from the other thread's own flush.
    FlushBatch batch;
    std::thread other([&] {
        s.setInt("from another thread", 1);
        EXPECT_TRUE(s.flush());
    });
    // Joining first ensures that the other thread's flush has finished before the count and the
    // file are read.
    other.join();
    EXPECT_EQ(s.replaceCount(), 1u);
    KeyValueStore again(dir / "store.dat");
    EXPECT_EQ(again.getInt("from another thread"), 1);
}

}  // namespace
