// Shared set-up for the statistics suites: a scratch writable directory with its own store, a
// manual wall clock, fresh Score and StatsHelper singletons, a small level table on the search
// path, and a capture of the engine log.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/store.h"
#include "game/score.h"
#include "stats/stats_helper.h"

namespace stats_test {

inline std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("stats_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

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
        engine::removeLogSink(id_);
        engine::setLogToStderr(true);
    }
    bool contains(const std::string& part) const {
        std::lock_guard lock(mutex_);
        return std::any_of(lines_.begin(), lines_.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    engine::LogSinkId id_ = 0;
};

// Thresholds 0, 100, 300 and 600: four levels.
inline const char* const kFourLevels = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<array>
    <array><string>Level Stone</string><integer>0</integer></array>
    <array><string>Level Bronze</string><integer>100</integer></array>
    <array><string>Level Silver</string><integer>300</integer><string>unused</string></array>
    <array><string>Level Gold</string><integer>600</integer></array>
</array>
</plist>)";

// Each test gets its own data folder, store, clock and singletons.
class StatsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedSearchPaths_ = engine::files().searchPaths();
        savedResourceRoot_ = engine::files().resourceRoot();
        engine::files().setWritableDir(data_.path());
        engine::openStore(data_ / "store.dat");
        clock_ = std::make_shared<engine::ManualClock>();
        engine::setClock(clock_);
        setDate(2026, 12, 20);
        Score::resetInstanceForTesting();
        StatsHelper::resetInstanceForTesting();
    }

    void TearDown() override {
        StatsHelper::resetInstanceForTesting();
        Score::resetInstanceForTesting();
        engine::setClock(nullptr);
        engine::files().setSearchPaths(savedSearchPaths_);
        engine::files().setResourceRoot(savedResourceRoot_);
    }

    // Local noon of the date, so a test can move into the night from there.
    void setDate(int year, int month, int day, int hour = 12) {
        clock_->set(static_cast<double>(clock_->localMoment(year, month, day, hour)));
    }

    // Puts a LevelData.plist with `xml` first on the search path.
    void useLevelTable(const std::string& xml) {
        writeBytes(resources_ / "LevelData.plist", xml);
        engine::files().addSearchPath(resources_.path().string(), true);
    }

    StatsHelper& stats() { return *StatsHelper::getInstance(); }
    Score& score() { return *Score::getInstance(); }
    std::filesystem::path scoreFile() const { return data_ / "score.json"; }
    std::string scoreBytes() const { return readBytes(scoreFile()); }

    TempDir data_;
    TempDir resources_;
    std::shared_ptr<engine::ManualClock> clock_;
    LogCapture log_;

private:
    std::vector<std::string> savedSearchPaths_;
    std::filesystem::path savedResourceRoot_;
};

}  // namespace stats_test
