// Shared pieces of the rules suites: a view that records what the rules ask of the scene, the
// store's flags and the score kept in memory, a fixture on the rules' own step clock, and board
// helpers. Nothing here needs the engine: the suite links the rules alone.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rules/board_rules.h"
#include "rules/rules_log.h"
#include "rules/step_clock.h"

struct ViewCall {
    std::string what;     // "dealt", "restored", "hide", "image", "shrink", "grow", "score",
                          // "bonusLabel", "bonusSound", "record", "gameOver"
    int a = 0;            // slot or row or score
    int b = 0;            // column or in-tray flag
    bool filled = false;  // image: the block picture rather than nothing
    float delay = 0;      // bonus label delay
    double time = 0;      // simulated time of the call
};

// The flags as the rules set them, and the copy that the last flush made durable.
class MemoryFlags : public FlagStore {
public:
    struct Values {
        std::map<std::string, bool> values;
        bool has(const std::string& key) const { return values.count(key) != 0; }
        bool getBool(const std::string& key, bool fallback = false) const {
            const auto it = values.find(key);
            return it == values.end() ? fallback : it->second;
        }
    };
    void setBool(const std::string& key, bool value) override { current.values[key] = value; }
    void flush() override { flushed = current; }
    bool getBool(const std::string& key, bool fallback = false) const {
        return current.getBool(key, fallback);
    }
    // What a second process would read.
    const Values& disk() const { return flushed; }

    Values current;
    Values flushed;
};

// The score as far as the rules move it: points add up, a save keeps the larger of best and
// current, and every best-score check is counted.
class TestScore : public ScoreKeeper {
public:
    void increaseCurrentScore(int points) override { currentScore += points; }
    int getCurrentScore() const override { return currentScore; }
    void saveScore() override {
        bestScore = std::max(bestScore, currentScore);
        ++saves;
    }
    void checkPassHighScore() override { ++passChecks; }
    void resetCurrentScore() { currentScore = 0; }
    int getBestScore() const { return bestScore; }

    int currentScore = 0;
    int bestScore = 0;
    int saves = 0;
    int passChecks = 0;
};

// Collects the rules' log lines while it lives.
class RulesLogCapture {
public:
    RulesLogCapture() {
        lines_.clear();
        setRulesLogSink([](const std::string& line) { lines_.push_back(line); });
    }
    ~RulesLogCapture() { setRulesLogSink(nullptr); }
    RulesLogCapture(const RulesLogCapture&) = delete;
    RulesLogCapture& operator=(const RulesLogCapture&) = delete;
    std::vector<std::string> lines() const { return lines_; }

private:
    static inline std::vector<std::string> lines_;
};

class RecordingView : public BoardView {
public:
    RecordingView(const StepClock& clock, const TestScore& score) : clock_(clock), score_(score) {}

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
    void scoreUpdate() override { add("score", score_.getCurrentScore()); }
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
    const StepClock& clock_;
    const TestScore& score_;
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
    int score() const { return score_.getCurrentScore(); }
    std::unique_ptr<BoardRules> makeRules(float width = kWidth, float height = kHeight) {
        return std::make_unique<BoardRules>(width, height, scheduler_, store_, score_, view_);
    }

    MemoryFlags store_;
    TestScore score_;
    StepClock scheduler_;
    RecordingView view_{scheduler_, score_};
    std::unique_ptr<BoardRules> rules_;
};

// Whether `piece` fits anywhere on `values` (1 = filled), by trying every position directly.
bool pieceFitsSomewhere(const Hinh& piece, const std::array<BoardCell, kBoardCells>& board);
