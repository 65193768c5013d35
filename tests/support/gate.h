// A gate that server handlers wait on, so that a test controls when an answer leaves.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace test_support {

// Opens by itself when destroyed, so a server can always shut down.
class Gate {
public:
    ~Gate() { open(); }
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        cv_.notify_all();
    }
    void wait() {
        std::unique_lock lock(mutex_);
        cv_.wait_for(lock, std::chrono::seconds(20), [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

}  // namespace test_support
