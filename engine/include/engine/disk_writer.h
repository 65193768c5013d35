// The engine's one way to the disk for the player's files: the store, the score history, the
// leaderboard and the other files of the data folder are replaced crash-safely (a temporary file,
// its sync, the rename, the folder's sync) one after another, in the order they were asked for.
// The disk thus goes through the same states in the same order as if every write were done at
// the moment it is asked: a process killed at any moment leaves each file whole, and the files
// together as they were after some prefix of the writes asked for.
//
// A frame of the director does not wait for the disk: inside its FlushBatch (store.h, queuing)
// the bytes are taken on the asking thread and a writer thread of the engine replaces the files.
// Everywhere else a write waits: first for what was queued before it, then for its own replace,
// done on the asking thread. Queued writes are on the disk once finishWrites() returns; the save
// points (going to the background, the end of the program) call it, because a process in the
// background may be killed at any time.
//
// While the disk is behind, the frames waiting in the queue are merged: each file is written
// once, with its newest bytes, in an order that agrees with the order of every merged frame
// (frames that disagree are not merged). The disk then skips states, but a file that a frame
// wrote before another never reaches the disk after it: the score history, written before the
// store in the losing frame, may be games ahead of the store after a kill, never behind it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

struct WriteOutcome {
    bool ok = true;
    int error = 0;  // errno of the failure, 0 when ok or unknown
};

// Runs once the write is done or has failed. For a queued write it runs on the writer thread,
// in the order of the writes: it must not write, and not wait for the main thread.
using WriteDone = std::function<void(const WriteOutcome&)>;

// Whether writes asked for on this thread now are queued (inside a queuing FlushBatch).
bool writesAreQueued();

// Replaces `path` by `data` as writeFileAtomically does, in order with every other write.
// Queued when writesAreQueued() (the call returns at once, `done` runs later on the writer
// thread); otherwise written before the call returns, `done` having run on this thread.
void writeFileInOrder(const std::filesystem::path& path, std::string data, WriteDone done);

// Writes now what the batches of this thread collected, then waits until every queued write has
// reached the disk or failed (and its `done` has run). Any thread but the writer's.
void finishWrites();

// Crash-safe replaces and fsyncs done so far, by this thread alone or by every thread: tests and
// benchmarks count what a frame costs its thread.
struct DiskWork {
    std::uint64_t replaces = 0;
    std::uint64_t fsyncs = 0;
};
DiskWork diskWorkOnThisThread();
DiskWork diskWorkInAll();

}  // namespace engine
