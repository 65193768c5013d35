// One writer thread and its queue. A write that waits takes its turn in the same queue: the
// writer thread hands it the turn when every write before it is done and runs nothing until it
// gives the turn back, so the disk sees the writes in the order they were asked for.
//
// Frames that wait in the queue behind a slow disk are merged into one, so the disk is asked
// for each file once, with its newest bytes. Every order that a frame put its files in is kept
// (the files are ordered to agree with all of them; frames whose orders disagree are not merged),
// so what one frame wrote before another file never reaches the disk after it.
#include "core/write_queue.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace engine::detail {

namespace {

// Far more than a frame asks for (three files at a game over); a disk this far behind makes the
// asking thread wait instead of the queue holding ever more snapshots.
constexpr std::size_t kMaxQueued = 64;

struct Write {
    std::string key;  // the file written
    std::function<void()> job;
};

struct Entry {
    Write write;
    bool* turn = nullptr;  // a waiting writer's turn: no write, nothing merged across it
    bool fenced = false;   // the first write of a frame that merged with none before it
};

// This thread's frame, handed over at its end.
thread_local std::vector<Write> frameWrites;

// A frame's writes with each file once, at the place of its last write (with its newest bytes).
std::vector<Write> onePerFile(std::vector<Write> writes) {
    std::vector<Write> out;
    for (Write& w : writes) {
        out.erase(
            std::remove_if(out.begin(), out.end(), [&](const Write& o) { return o.key == w.key; }),
            out.end());
        out.push_back(std::move(w));
    }
    return out;
}

// The files of `older` and `newer` (each file once in each) in one order that agrees with both,
// each with the newest bytes; nothing when their orders disagree.
std::optional<std::vector<Write>> merged(std::vector<Write>& older, std::vector<Write>& newer) {
    std::vector<std::string> keys;
    std::map<std::string, std::size_t> olderAt, newerAt;
    for (std::size_t i = 0; i < older.size(); ++i) {
        olderAt[older[i].key] = i;
        keys.push_back(older[i].key);
    }
    for (std::size_t i = 0; i < newer.size(); ++i) {
        newerAt[newer[i].key] = i;
        if (!olderAt.count(newer[i].key)) keys.push_back(newer[i].key);
    }
    // A file may go once every file before it in either order has gone.
    std::map<std::string, int> before;
    for (const std::string& k : keys) before[k] = 0;
    for (std::size_t i = 1; i < older.size(); ++i) ++before[older[i].key];
    for (std::size_t i = 1; i < newer.size(); ++i) ++before[newer[i].key];
    std::vector<std::string> order;
    std::vector<std::string> left = keys;  // in the older order first, so ties keep it
    while (!left.empty()) {
        auto next = std::find_if(left.begin(), left.end(),
                                 [&](const std::string& k) { return before[k] == 0; });
        if (next == left.end()) return std::nullopt;  // the two orders disagree
        const std::string key = *next;
        left.erase(next);
        order.push_back(key);
        if (auto it = olderAt.find(key); it != olderAt.end() && it->second + 1 < older.size())
            --before[older[it->second + 1].key];
        if (auto it = newerAt.find(key); it != newerAt.end() && it->second + 1 < newer.size())
            --before[newer[it->second + 1].key];
    }
    std::vector<Write> out;
    for (const std::string& key : order) {
        auto it = newerAt.find(key);
        out.push_back(it != newerAt.end() ? std::move(newer[it->second])
                                          : std::move(older[olderAt[key]]));
    }
    return out;
}

class WriteQueue {
public:
    void queueFrame(std::vector<Write> writes) {
        writes = onePerFile(std::move(writes));
        if (writes.empty()) return;
        std::unique_lock lock(mutex_);
        // The frames still waiting since the last turn, or since the last frame that could not
        // merge, hold each file once: they merge with this one.
        std::size_t start = entries_.size();
        while (start > 0 && !entries_[start - 1].turn) {
            --start;
            if (entries_[start].fenced) break;
        }
        if (start < entries_.size()) {
            std::vector<Write> waiting;
            for (std::size_t i = start; i < entries_.size(); ++i)
                waiting.push_back(std::move(entries_[i].write));
            if (std::optional<std::vector<Write>> one = merged(waiting, writes)) {
                const bool fenced = entries_[start].fenced;
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(start),
                               entries_.end());
                for (Write& w : *one) entries_.push_back(Entry{std::move(w), nullptr, false});
                entries_[start].fenced = fenced;
                changed_.notify_all();
                return;
            }
            for (std::size_t i = start; i < entries_.size(); ++i)  // put back as they were
                entries_[i].write = std::move(waiting[i - start]);
        }
        changed_.wait(lock, [&] { return entries_.size() < kMaxQueued; });
        bool first = true;
        for (Write& w : writes) {
            entries_.push_back(Entry{std::move(w), nullptr, first});
            first = false;
        }
        startThread();
        changed_.notify_all();
    }

    void inTurn(const std::function<void()>& job) {
        std::unique_lock lock(mutex_);
        if (busy_ || !entries_.empty()) {
            bool turn = false;
            entries_.push_back(Entry{{}, &turn, false});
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
            entry.write.job();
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
        std::atexit([] { waitForQueuedWrites(); });
        return made;
    }();
    return *q;
}

}  // namespace

void addToFrame(std::string key, std::function<void()> job) {
    frameWrites.push_back(Write{std::move(key), std::move(job)});
}

void endFrame() {
    if (frameWrites.empty()) return;
    std::vector<Write> writes;
    writes.swap(frameWrites);
    writeQueue().queueFrame(std::move(writes));
}

void writeInTurn(const std::function<void()>& job) {
    endFrame();
    writeQueue().inTurn(job);
}

void waitForQueuedWrites() {
    endFrame();
    writeQueue().waitForAll();
}

}  // namespace engine::detail
