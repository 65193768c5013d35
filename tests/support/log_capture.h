// Collects the engine's log lines while it lives; stderr stays quiet meanwhile.
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "engine/log.h"

namespace test_support {

// Registers a sink with the engine's log that appends each line to a vector under a mutex; the
// query methods take the same mutex, so lines may arrive from another thread while a test reads
// them.
class LogCapture {
public:
    LogCapture() {
        engine::setLogToStderr(false);
        id_ = engine::addLogSink([this](const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        });
    }
    ~LogCapture() {
        // The sink goes first, because its lambda writes to members that are destroyed right after
        // this body.
        engine::removeLogSink(id_);
        engine::setLogToStderr(true);
    }
    // The sink holds `this`.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        // Returned as a copy, so the caller can walk it without the lock.
        return lines_;
    }
    bool contains(const std::string& part) const {
        std::lock_guard lock(mutex_);
        return std::any_of(lines_.begin(), lines_.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    void clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    engine::LogSinkId id_ = 0;
};

}  // namespace test_support
