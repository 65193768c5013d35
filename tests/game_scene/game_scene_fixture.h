// A headless game screen for the tests: null-mode director at the game's design resolution, the
// generated resources and atlases, a fresh store in a temporary folder, recorded sounds and a
// local host with no methods unless a test registers some.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/audio.h>
#include <engine/drag_gesture.h>
#include <engine/geometry.h>
#include <engine/scene.h>

#include "fresh_process.h"
#include "game/main_game.h"

class GameSceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Shows `scene` and returns its game layer.
    MainGame& show(std::shared_ptr<engine::Scene> scene);
    MainGame& showNewGame() { return show(MainGame::createScene()); }
    // Advances the director by whole frames of 1/60 s.
    static void frames(int count);
    static void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Replaces the piece of `slot` by shape `shape`, drawn in the tray (or hidden when placed).
    static void putPiece(MainGame& game, int slot, int shape, bool inTray = true);
    // Where the finger must be for a picked piece's box corner to land on the cell's corner.
    static engine::Vec2 fingerFor(MainGame& game, int slot, int row, int column);
    static engine::Vec2 slotCentre(MainGame& game, int slot);
    // Drags the piece of `slot` as a finger does (engine::DragGesture): press on it, seven frames
    // for it to grow, then `moves` frames of moving to the finger that puts its box corner on
    // the cell, and the release on the frame after.
    static void dragTo(MainGame& game, int slot, int row, int column, int moves = 1,
                       engine::Vec2 offset = {0, 0});

    std::vector<std::string> played() const { return audio_->played(); }
    void clearSounds() { audio_->clear(); }
    static int count(const std::vector<std::string>& list, const std::string& item);

    test_support::FreshProcess fresh_;
    const std::filesystem::path dir_ = fresh_.dir();
    const std::shared_ptr<engine::RecordingAudioPlayer> audio_ = fresh_.audio;
    std::shared_ptr<engine::Scene> scene_;
    MainGame* game_ = nullptr;
};
