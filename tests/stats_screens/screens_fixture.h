// A headless director for the statistics and game-over screens: null mode at the game's design
// resolution with the generated atlases, and per test a scratch data folder with its own store,
// a manual wall clock, a small level table, fresh singletons, recorded sounds and a local host
// with no methods.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/audio.h>
#include <engine/clock.h>
#include <engine/geometry.h>
#include <engine/scene.h>

#include "fresh_process.h"

class ScreensTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Advances the director by whole frames of 1/60 s.
    static void frames(int count);
    static void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Local noon of a date on the manual clock.
    void setDate(int year, int month, int day);
    // Writes score.json in the data folder (before the history is loaded).
    void writeHistory(const std::string& json);
    // Reads the history (and the level table) as the splash does.
    void loadHistory();
    std::string scoreJson() const;

    // Puts an empty scene up as the opener, as the menu would be.
    std::shared_ptr<engine::Scene> showOpener();
    static void setDesignSize(engine::Size size);

    std::vector<std::string> played() const { return audio_->played(); }
    void clearSounds() { audio_->clear(); }

    test_support::FreshProcess fresh_{0};
    const std::filesystem::path dir_ = fresh_.dir();
    const std::shared_ptr<engine::ManualClock> clock_ = fresh_.clock;
    const std::shared_ptr<engine::RecordingAudioPlayer> audio_ = fresh_.audio;
};

// World point at the centre of a node's content.
engine::Vec2 centreOf(const engine::Node& node);
