// Small helpers for the engine core suites: a scratch folder that goes away, and a capture of
// the engine log.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "engine/log.h"

namespace engine_test {

class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        // The process id separates test programs running at once, and the shared counter separates
        // objects within one process: process 4321 gets engine_core_4321_0, then
        // engine_core_4321_1.
        path_ = std::filesystem::temp_directory_path() /
                ("engine_core_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // A killed run may have left a folder under a process id that is now reused, so it is
        // cleared first.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code form reports filesystem errors without throwing; an exception leaving a
        // destructor would end the program.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy's destructor would delete the folder while the other object still used it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Names of the entries in the folder, sorted.
    std::vector<std::string> entries() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(path_))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::filesystem::path path_;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces earlier contents; the parent folder must exist, since ofstream creates just the file.
inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Collects the log lines written while it lives; stderr stays quiet meanwhile.
class LogCapture {
public:
    LogCapture() {
        engine::setLogToStderr(false);
        // The sink holds this object's address, so the object must stay put; its mutex member
        // already rules out copying and moving.
        id_ = engine::addLogSink([this](const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        });
    }
    // Stderr logging ends up on, whatever its state before the capture.
    ~LogCapture() {
        engine::removeLogSink(id_);
        engine::setLogToStderr(true);
    }
    // Returns a copy made under the lock, so the caller can walk it while new lines arrive.
    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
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

}  // namespace engine_test
