// Shared pieces of the rules suites: a view that records what the rules ask of the scene, a
// fixture with a real store in a temporary folder and a simulated clock, and board helpers.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <engine/scheduler.h>
#include <engine/store.h>

#include "game/board_rules.h"
#include "game/score.h"
#include "scratch_store.h"

struct ViewCall {
    std::string what;     // "dealt", "restored", "hide", "image", "shrink", "grow", "score",
                          // "bonusLabel", "bonusSound", "record", "gameOver"
    int a = 0;            // slot or row or score
    int b = 0;            // column or in-tray flag
    bool filled = false;  // image: the block picture rather than nothing
    float delay = 0;      // bonus label delay
    double time = 0;      // simulated time of the call
};

class RecordingView : public BoardView {
public:
    explicit RecordingView(const engine::Scheduler& clock) : clock_(clock) {}

    // Every request is recorded, with the simulated time it came at.
    void miniBlockDealt(int slot) override { add("dealt", slot); }
    void miniBlockRestored(int slot, bool inTray) override { add("restored", slot, inTray); }
    void hideMiniBlock(int slot) override { add("hide", slot); }
    void setCellImage(int row, int column, bool filled) override {
        add("image", row, column);
        calls.back().filled = filled;
        if (!filled) ++clearedCellPoints;
    }
    void cellClearShrink(int row, int column) override { add("shrink", row, column); }
    void cellClearGrow(int row, int column) override { add("grow", row, column); }
    void scoreUpdate() override { add("score", Score::getInstance()->getCurrentScore()); }
    void showBonusLabel(float delay) override {
        add("bonusLabel", 0, 0, delay);
        ++bonusLabels;
    }
    void playBonusSound() override { add("bonusSound"); }
    void recordFinishedGame(int score) override { add("record", score); }
    void startGameOver() override { add("gameOver"); }

    std::vector<ViewCall> named(const std::string& what) const {
        std::vector<ViewCall> out;
        for (const ViewCall& call : calls) {
            if (call.what == what) out.push_back(call);
        }
        return out;
    }

    std::vector<ViewCall> calls;
    long clearedCellPoints = 0;
    long bonusLabels = 0;

private:
    void add(const char* what, int a = 0, int b = 0, float delay = 0) {
        ViewCall call;
        call.what = what;
        call.a = a;
        call.b = b;
        call.delay = delay;
        call.time = clock_.elapsed();
        calls.push_back(call);
    }
    const engine::Scheduler& clock_;
};

// A fresh store and score per test, a simulated clock, and a new board of the usual design size.
class RulesTest : public ::testing::Test {
protected:
    static constexpr float kWidth = 640.0f;
    static constexpr float kHeight = 1136.0f;

    void SetUp() override;
    void TearDown() override;

    // Advances the simulated clock to `time` seconds in one step.
    void runUntil(double time);
    // Advances to `time` in small steps, so that recorded call times are within `step`.
    void runFinely(double time, double step = 0.0005);
    // Advances frame by frame for `seconds`.
    void runFrames(double seconds);

    // Cells given as rows from row 9 at the top down to row 0, '#' filled.
    void setBoard(const std::vector<std::string>& rowsTopFirst);
    void fillCells(const std::vector<std::pair<int, int>>& cells);
    void setTray(int s0, int s1, int s2);
    // Drops slot's piece with its box corner on the corner of cell (row, column).
    bool dropAt(int slot, int row, int column);
    bool dropAtPoint(int slot, PointF point);
    int score() const { return Score::getInstance()->getCurrentScore(); }

    test_support::ScratchStore store_;
    engine::Scheduler scheduler_;
    RecordingView view_{scheduler_};
    std::unique_ptr<BoardRules> rules_;
};

// Whether `piece` fits anywhere on `values` (1 = filled), by trying every position directly.
bool pieceFitsSomewhere(const Hinh& piece, const std::array<BoardCell, kBoardCells>& board);
