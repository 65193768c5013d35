// Shared set-up for the statistics suites: a fresh process state (scratch writable directory
// with its own store, manual wall clock, singletons), a small level table on the search path,
// and a capture of the engine log.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/store.h"
#include "file_bytes.h"
#include "fresh_process.h"
#include "log_capture.h"
#include "score/score.h"
#include "stats/stats_helper.h"
#include "temp_dir.h"

namespace stats_test {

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
        setDate(2026, 12, 20);
    }

    void TearDown() override {
        engine::files().setSearchPaths(savedSearchPaths_);
        engine::files().setResourceRoot(savedResourceRoot_);
    }

    // Local noon of the date, so a test can move into the night from there.
    void setDate(int year, int month, int day, int hour = 12) {
        clock_->set(static_cast<double>(clock_->localMoment(year, month, day, hour)));
    }

    // Puts a LevelData.plist with `xml` first on the search path.
    void useLevelTable(const std::string& xml) {
        test_support::writeBytes(resources_ / "LevelData.plist", xml);
        engine::files().addSearchPath(resources_.path().string(), true);
    }

    StatsHelper& stats() { return *StatsHelper::getInstance(); }
    Score& score() { return *Score::getInstance(); }
    std::filesystem::path scoreFile() const { return data_ / "score.json"; }
    std::string scoreBytes() const { return test_support::readBytes(scoreFile()); }

    test_support::FreshProcess fresh_{0};
    const test_support::TempDir& data_ = fresh_.store.dir();
    test_support::TempDir resources_;
    const std::shared_ptr<engine::ManualClock> clock_ = fresh_.clock;
    test_support::LogCapture log_;

private:
    std::vector<std::string> savedSearchPaths_;
    std::filesystem::path savedResourceRoot_;
};

}  // namespace stats_test
