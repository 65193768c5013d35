// The rules bound to the engine and Score as the game scene binds them: the best-score
// announcement 0.75 s after a move, its pause with the game layer, and the game-over flags on
// disk.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <engine/events.h>
#include <engine/scheduler.h>
#include <engine/store.h>

#include "game/rules_bindings.h"
#include "rules/board_rules.h"
#include "score/score.h"
#include "scratch_store.h"

namespace {

constexpr double kEps = 1e-4;

class QuietView : public BoardView {
public:
    void miniBlockDealt(int) override {}
    void miniBlockRestored(int, bool) override {}
    void hideMiniBlock(int) override {}
    void setCellImage(int, int, bool) override {}
    void cellClearShrink(int, int) override {}
    void cellClearGrow(int, int) override {}
    void scoreUpdate() override {}
    void showBonusLabel(float) override {}
    void playBonusSound() override {}
    void recordFinishedGame(int score) override { recorded.push_back(score); }
    void startGameOver() override {}
    std::vector<int> recorded;
};

class BoundRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Score::resetInstanceForTesting();
        Score::getInstance()->resetCurrentScore();
        rules_ = std::make_unique<BoardRules>(640.0f, 1136.0f, bindings_.steps, bindings_.flags,
                                              bindings_.score, view_);
        rules_->mainBlockInit();
    }
    void TearDown() override {
        rules_.reset();
        Score::resetInstanceForTesting();
    }
    void runUntil(double time) {
        const double step = time - scheduler_.elapsed();
        if (step > 0) scheduler_.update(static_cast<float>(step));
    }
    void setTray(int s0, int s1, int s2) {
        const int shapes[3] = {s0, s1, s2};
        for (int slot = 0; slot < 3; ++slot)
            rules_->setMiniBlock(slot, Hinh(shapes[slot], 0, 0, 0), true);
    }
    bool dropAt(int slot, int row, int column) {
        rules_->selectedMiniBlock = static_cast<std::uint8_t>(slot);
        rules_->isDragging = true;
        return rules_->ruleChecking(rules_->cellCorner(row, column));
    }
    int score() const { return Score::getInstance()->getCurrentScore(); }

    test_support::ScratchStore store_;
    engine::Scheduler scheduler_;
    RulesBindings bindings_{scheduler_};
    QuietView view_;
    std::unique_ptr<BoardRules> rules_;
};

// A row and a column full except their crossing, which one single cell completes.
void prepareCross(BoardRules& rules, int row = 4, int column = 7) {
    for (int i = 0; i < 10; ++i) {
        if (i != column) rules.cell(row, i).value = 1;
        if (i != row) rules.cell(i, column).value = 1;
    }
    rules.cell(9, 0).value = 1;  // keeps the board from emptying
}

class BestScoreTest : public BoundRulesTest {
protected:
    void SetUp() override {
        BoundRulesTest::SetUp();
        listener_ = engine::eventDispatcher().addCustomListener(
            kEventPassBestScore,
            [this](const engine::CustomEvent&) { announcements_.push_back(scheduler_.elapsed()); });
    }
    void TearDown() override {
        engine::eventDispatcher().removeListener(listener_);
        BoundRulesTest::TearDown();
    }
    engine::EventDispatcher::ListenerId listener_ = 0;
    std::vector<double> announcements_;
};

TEST_F(BestScoreTest, AnnouncedOnce0_75sAfterTheMoveThatPassedIt) {
    Score* s = Score::getInstance();
    s->bestScore = 12;
    s->passedHighScore = false;
    prepareCross(*rules_);
    setTray(0, 0, 0);
    // 1 point now, 20 during the clearing: the best is passed by the line points.
    ASSERT_TRUE(dropAt(0, 4, 7));
    const double moveEnd = scheduler_.elapsed();
    rules_->moveEnded();
    runUntil(moveEnd + 0.75 - kEps);
    EXPECT_TRUE(announcements_.empty());
    EXPECT_EQ(score(), 21);
    runUntil(moveEnd + 0.75 + kEps);
    ASSERT_EQ(announcements_.size(), 1u);
    EXPECT_NEAR(announcements_[0] - moveEnd, 0.75, 0.001);
    // Further moves in the same game stay silent.
    ASSERT_TRUE(dropAt(1, 0, 0));
    rules_->moveEnded();
    runUntil(scheduler_.elapsed() + 2.0);
    EXPECT_EQ(announcements_.size(), 1u);
}

TEST_F(BestScoreTest, CheckedAfterEveryMoveEndEvenWithoutAPlacement) {
    Score* s = Score::getInstance();
    s->bestScore = 5;
    s->passedHighScore = false;
    setTray(0, 0, 0);
    s->increaseCurrentScore(6);
    rules_->moveEnded();  // a touch that picked nothing
    runUntil(0.74);
    EXPECT_TRUE(announcements_.empty());
    runUntil(0.76);
    EXPECT_EQ(announcements_.size(), 1u);
}

TEST_F(BestScoreTest, PausingTheLayerTimersHoldsTheCheckButNotTheClearing) {
    Score* s = Score::getInstance();
    s->bestScore = 3;
    s->passedHighScore = false;
    prepareCross(*rules_);
    setTray(0, 0, 0);
    ASSERT_TRUE(dropAt(0, 4, 7));
    rules_->moveEnded();
    scheduler_.pauseTarget(rules_->timerTarget());
    runUntil(2.0);
    EXPECT_EQ(score(), 21);  // the cells went on
    EXPECT_TRUE(announcements_.empty());
    scheduler_.resumeTarget(rules_->timerTarget());
    runUntil(2.76);
    EXPECT_EQ(announcements_.size(), 1u);
}

using BoundLoseTest = BoundRulesTest;

TEST_F(BoundLoseTest, ALostGameSavesTheScoreAndItsFlagsReachTheDisk) {
    engine::store().setBool(kKeySaveGameData, true);
    engine::store().flush();
    Score::getInstance()->increaseCurrentScore(1500);
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) rules_->cell(r, c).value = (r + c) % 2;
    }
    setTray(1, 5, 18);
    rules_->moveEnded();

    EXPECT_EQ(rules_->gameState, kGameLost);
    EXPECT_EQ(view_.recorded, std::vector<int>{1500});
    EXPECT_EQ(Score::getInstance()->getBestScore(), 1500);
    engine::KeyValueStore disk(store_.file());
    EXPECT_TRUE(disk.getBool(kKeySubscribeOver1000));
    EXPECT_FALSE(disk.has(kKeySubscribeOver2000));
    EXPECT_FALSE(disk.getBool(kKeySaveGameData, true));
    Score::resetInstanceForTesting();
    EXPECT_EQ(Score::getInstance()->getBestScore(), 1500);  // stored, not only held
}

}  // namespace
