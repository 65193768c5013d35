// The engine's writer thread: what a frame's batch queues reaches the disk in the order asked,
// without the asking thread syncing anything; a write that waits comes after the queued ones; a
// queued write that fails is reported and tried again.
#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/disk_writer.h"
#include "engine/files.h"
#include "engine/save_status.h"
#include "engine/store.h"
#include "file_bytes.h"
#include "log_capture.h"
#include "temp_dir.h"

using engine::FlushBatch;
using engine::KeyValueStore;
using test_support::TempDir;

namespace {

// The writes whose `done` ran, in order, and the threads they ran on.
struct DoneLog {
    std::mutex mutex;
    std::vector<std::string> names;
    std::vector<std::thread::id> threads;

    engine::WriteDone record(std::string name) {
        return [this, name](const engine::WriteOutcome& outcome) {
            std::lock_guard lock(mutex);
            names.push_back(outcome.ok ? name : name + " failed");
            threads.push_back(std::this_thread::get_id());
        };
    }
};

TEST(DiskWriter, AQueuingBatchLeavesItsWritesToTheWriterThreadInTheOrderAsked) {
    TempDir dir;
    KeyValueStore s(dir / "store.dat");
    DoneLog done;
    const engine::DiskWork before = engine::diskWorkOnThisThread();
    const engine::DiskWork beforeInAll = engine::diskWorkInAll();
    {
        FlushBatch frame(FlushBatch::End::Queue);
        EXPECT_TRUE(engine::writesAreQueued());
        engine::writeFileInOrder(dir / "a", "a1", done.record("a1"));
        s.setInt("n", 1);
        EXPECT_TRUE(s.flush());
        engine::writeFileInOrder(dir / "b", "b1", done.record("b1"));
        engine::writeFileInOrder(dir / "a", "a2", done.record("a2"));
    }
    EXPECT_FALSE(engine::writesAreQueued());
    const engine::DiskWork after = engine::diskWorkOnThisThread();
    EXPECT_EQ(after.replaces, before.replaces);
    EXPECT_EQ(after.fsyncs, before.fsyncs);

    engine::finishWrites();
    {
        // A file written twice in one frame is written once, with its last bytes, at its last
        // place among the frame's files.
        std::lock_guard lock(done.mutex);
        EXPECT_EQ(done.names, (std::vector<std::string>{"b1", "a2"}));
        for (const std::thread::id id : done.threads) EXPECT_NE(id, std::this_thread::get_id());
    }
    EXPECT_EQ(test_support::readBytes(dir / "a"), "a2");
    EXPECT_EQ(test_support::readBytes(dir / "b"), "b1");
    EXPECT_EQ(s.replaceCount(), 1u);
    EXPECT_EQ(KeyValueStore(dir / "store.dat").getInt("n"), 1);
    // Three replaces on the writer thread, each syncing the file and its folder.
    EXPECT_EQ(engine::diskWorkInAll().replaces - beforeInAll.replaces, 3u);
    EXPECT_EQ(engine::diskWorkInAll().fsyncs - beforeInAll.fsyncs, 6u);
}

TEST(DiskWriter, AWriteThatWaitsComesAfterEveryQueuedOne) {
    TempDir dir;
    KeyValueStore s(dir / "store.dat");
    DoneLog done;
    constexpr int kFrames = 100;
    for (int i = 0; i < kFrames; ++i) {
        FlushBatch frame(FlushBatch::End::Queue);
        engine::writeFileInOrder(dir / "a", "a" + std::to_string(i),
                                 done.record("a" + std::to_string(i)));
        s.setInt("frame", i);
        s.flush();
    }
    // Outside a frame the store's flush and writeFileAtomically wait: for their own write, on
    // this thread, and first for the queued ones.
    s.setString("last", "waited");
    const engine::DiskWork before = engine::diskWorkOnThisThread();
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(engine::diskWorkOnThisThread().replaces - before.replaces, 1u);
    {
        std::lock_guard lock(done.mutex);
        ASSERT_FALSE(done.names.empty());
        EXPECT_LE(done.names.size(), static_cast<std::size_t>(kFrames));  // some merged
        EXPECT_EQ(done.names.back(), "a" + std::to_string(kFrames - 1));
    }
    EXPECT_EQ(test_support::readBytes(dir / "a"), "a" + std::to_string(kFrames - 1));
    KeyValueStore again(dir / "store.dat");
    EXPECT_EQ(again.getString("last"), "waited");
    EXPECT_EQ(again.getInt("frame"), kFrames - 1);

    ASSERT_TRUE(engine::writeFileAtomically(dir / "b", "b"));
    engine::writeFileInOrder(dir / "c", "c", done.record("c"));  // no batch: waits too
    std::lock_guard lock(done.mutex);
    EXPECT_EQ(done.names.back(), "c");
    EXPECT_EQ(done.threads.back(), std::this_thread::get_id());
}

TEST(DiskWriter, FramesWaitingBehindTheDiskMergeWithoutChangingTheOrderOfTheirFiles) {
    TempDir dir;
    DoneLog done;
    // The writer thread is held inside the first write, so the frames after it wait.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto frame = [&](std::vector<std::string> writes) {
        FlushBatch batch(FlushBatch::End::Queue);
        for (const std::string& w : writes)
            engine::writeFileInOrder(dir / w.substr(0, 1), w, done.record(w));
    };
    {
        FlushBatch batch(FlushBatch::End::Queue);
        engine::writeFileInOrder(dir / "first", "x", [&](const engine::WriteOutcome&) {
            released.wait();
            done.record("first")({});
        });
    }
    frame({"h2", "s2"});
    frame({"s3"});        // merged: the history still goes before the store
    frame({"h4"});        // merged: the newest history, and the store after it
    frame({"s5", "h5"});  // the other order: not merged
    frame({"h6"});        // merged with the frame before, whose order it keeps
    release.set_value();
    engine::finishWrites();
    std::lock_guard lock(done.mutex);
    EXPECT_EQ(done.names, (std::vector<std::string>{"first", "h4", "s3", "s5", "h6"}));
    EXPECT_EQ(test_support::readBytes(dir / "h"), "h6");
    EXPECT_EQ(test_support::readBytes(dir / "s"), "s5");
}

TEST(DiskWriter, AFailedQueuedStoreWriteIsReportedAndTriedAgainByTheNextFlush) {
    TempDir dir;
    const auto folder = dir / "data";
    std::filesystem::create_directories(folder);
    KeyValueStore s(folder / "store.dat");
    engine::saveStatus().reset();
    std::filesystem::remove_all(folder);  // the write cannot make its temporary file
    test_support::LogCapture log;
    {
        FlushBatch frame(FlushBatch::End::Queue);
        s.setInt("kept", 7);
        s.flush();
    }
    engine::finishWrites();
    EXPECT_EQ(s.replaceCount(), 1u);
    EXPECT_FALSE(engine::saveStatus().allSaved());
    EXPECT_TRUE(log.contains("values kept in memory"));

    // The values stayed dirty: the next flush writes them once the folder is back.
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(s.replaceCount(), 2u);
    EXPECT_TRUE(engine::saveStatus().allSaved());
    EXPECT_EQ(KeyValueStore(folder / "store.dat").getInt("kept"), 7);
}

TEST(DiskWriter, AFlushWithItsSnapshotStillQueuedWaitsForItInsteadOfWritingAgain) {
    TempDir dir;
    KeyValueStore s(dir / "store.dat");
    {
        FlushBatch frame(FlushBatch::End::Queue);
        s.setInt("n", 1);
        s.flush();
    }
    // Nothing changed since the queued snapshot: the second frame queues nothing, and a flush
    // outside a frame only waits for the first.
    {
        FlushBatch frame(FlushBatch::End::Queue);
        s.flush();
    }
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(s.replaceCount(), 1u);
    EXPECT_EQ(KeyValueStore(dir / "store.dat").getInt("n"), 1);
}

}  // namespace
