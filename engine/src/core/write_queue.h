// The writer thread behind engine/disk_writer.h: one queue of writes, run in the order asked,
// and the turn that a waiting write takes in that order.
#pragma once

#include <functional>
#include <string>

namespace engine::detail {

// Adds a replace of the file `key` to this thread's frame: the frame's writes go to the queue
// together, at endFrame(), behind every write asked for before them.
void addToFrame(std::string key, std::function<void()> job);

// Hands this thread's frame to the writer thread. While the writer is behind, frames that wait
// in the queue become one: each file is then written once, with its newest bytes, and the order
// of the files within every frame is kept (the history before the store). Waits while the queue
// is long, so queued bytes stay bounded.
void endFrame();

// Runs `job` on this thread once every write asked for before it is done (this thread's frame
// first), with no other write running meanwhile. Not on the writer thread.
void writeInTurn(const std::function<void()>& job);

// Hands over this thread's frame and waits until every write queued so far has run.
void waitForQueuedWrites();

}  // namespace engine::detail
