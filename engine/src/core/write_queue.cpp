// One writer thread and its queue. A write that waits takes its turn in the same queue: the
// writer thread hands it the turn when every write before it is done and runs nothing until it
// gives the turn back, so the disk sees the writes in the order they were asked for.
#include "core/write_queue.h"

#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

namespace engine::detail {

namespace {

// Far more than a frame asks for (three files at a game over); a disk this far behind makes the
// asking thread wait instead of the queue holding ever more snapshots.
constexpr std::size_t kMaxQueued = 64;

struct Entry {
    std::function<void()> job;  // empty: a waiting writer's turn
    bool* turn = nullptr;
};

class WriteQueue {
public:
    void queue(std::function<void()> job) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return entries_.size() < kMaxQueued; });
        entries_.push_back(Entry{std::move(job), nullptr});
        startThread();
        changed_.notify_all();
    }

    void inTurn(const std::function<void()>& job) {
        std::unique_lock lock(mutex_);
        if (busy_ || !entries_.empty()) {
            bool turn = false;
            entries_.push_back(Entry{{}, &turn});
            startThread();
            changed_.notify_all();
            changed_.wait(lock, [&] { return turn; });
        } else {
            busy_ = true;
        }
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }

    void waitForAll() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return entries_.empty() && !busy_; });
    }

private:
    void startThread() {
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }

    void run() {
        std::unique_lock lock(mutex_);
        while (true) {
            changed_.wait(lock, [&] { return !busy_ && !entries_.empty(); });
            Entry entry = std::move(entries_.front());
            entries_.pop_front();
            busy_ = true;
            if (entry.turn) {
                // The waiting writer runs its write and clears busy_ when it is done.
                *entry.turn = true;
                changed_.notify_all();
                continue;
            }
            changed_.notify_all();  // room in the queue
            lock.unlock();
            entry.job();
            lock.lock();
            busy_ = false;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Entry> entries_;
    bool busy_ = false;  // a write runs (on the writer thread or in a waiting writer's turn)
    std::thread thread_;
};

WriteQueue& writeQueue() {
    // Never destroyed: writes may be asked for during exit. What is queued then is written
    // before the program's statics go.
    static WriteQueue* q = [] {
        auto* made = new WriteQueue;
        std::atexit([] { writeQueue().waitForAll(); });
        return made;
    }();
    return *q;
}

}  // namespace

void queueWrite(std::function<void()> job) {
    writeQueue().queue(std::move(job));
}

void writeInTurn(const std::function<void()>& job) {
    writeQueue().inTurn(job);
}

void waitForQueuedWrites() {
    writeQueue().waitForAll();
}

}  // namespace engine::detail
