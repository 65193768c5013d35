// The writer thread behind engine/disk_writer.h: one queue of writes, run in the order asked,
// and the turn that a waiting write takes in that order.
#pragma once

#include <functional>

namespace engine::detail {

// Puts `job` behind every write asked for before it; the writer thread runs it. Waits while the
// queue is long (the disk is that far behind), so queued bytes stay bounded.
void queueWrite(std::function<void()> job);

// Runs `job` on this thread once every write asked for before it is done, with no other write
// running meanwhile. Not on the writer thread.
void writeInTurn(const std::function<void()>& job);

// Waits until every write queued so far has run.
void waitForQueuedWrites();

}  // namespace engine::detail
