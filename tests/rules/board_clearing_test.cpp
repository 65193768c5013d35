// Clearing full lines cell by cell on the simulated clock, the points and both bonuses, and the
// best-score check 0.75 s after the move.
#include "rules_support.h"

namespace {

using ClearingTest = RulesTest;

constexpr double kEps = 1e-4;

// A row and a column full except their crossing, which one single cell completes.
void prepareCross(BoardRules& rules, int row = 4, int column = 7) {
    for (int i = 0; i < 10; ++i) {
        if (i != column) rules.cell(row, i).value = 1;
        if (i != row) rules.cell(i, column).value = 1;
    }
    rules.cell(9, 0).value = 1;  // keeps the board from emptying
}

TEST_F(ClearingTest, RowAndColumnClearCellByCellAndScoreAtTheirTimes) {
    prepareCross(*rules_);
    setTray(0, 1, 1);
    ASSERT_TRUE(dropAt(0, 4, 7));
    rules_->moveEnded();
    EXPECT_EQ(score(), 1);  // the piece at once, the lines later
    // Rules see both lines empty at once, the drop test not until the animation is over.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(rules_->cell(4, i).value, 0);
        EXPECT_EQ(rules_->cell(i, 7).value, 0);
        EXPECT_EQ(rules_->cell(4, i).available, 0);
        EXPECT_EQ(rules_->cell(i, 7).available, 0);
    }
    // Both lines bring their k-th point k * 0.03 + 0.15 s after the move: 2 points each step.
    for (int k = 0; k < 10; ++k) {
        const double due = k * 0.03 + 0.15;
        runUntil(due - kEps);
        EXPECT_EQ(score(), 1 + 2 * k) << "before step " << k;
        runUntil(due + kEps);
        EXPECT_EQ(score(), 1 + 2 * (k + 1)) << "after step " << k;
    }
    runUntil(1.0);
    EXPECT_EQ(score(), 21);  // one cell plus 20, the crossing cell counted twice
    EXPECT_EQ(view_.named("shrink").size(), 20u);
    EXPECT_EQ(view_.named("grow").size(), 20u);
    EXPECT_TRUE(view_.named("bonusLabel").empty());
    EXPECT_EQ(rules_->cell(9, 0).value, 1);
}

TEST_F(ClearingTest, EachClearingCellShrinksEmptiesAndGrowsAtItsOffsets) {
    prepareCross(*rules_);
    setTray(0, 1, 1);
    ASSERT_TRUE(dropAt(0, 4, 7));
    view_.calls.clear();
    rules_->moveEnded();
    runFinely(1.0);
    // Row 4, column 2 (k = 2): shrink at 0.06, empty and grow at 0.21.
    auto at = [&](const char* what, int row, int column) {
        for (const ViewCall& call : view_.calls) {
            if (call.what == what && call.a == row && call.b == column) return call.time;
        }
        return -1.0;
    };
    EXPECT_NEAR(at("shrink", 4, 2), 0.06, 0.001);
    EXPECT_NEAR(at("image", 4, 2), 0.21, 0.001);
    EXPECT_NEAR(at("grow", 4, 2), 0.21, 0.001);
    // Column 7, row 9 (k = 9).
    EXPECT_NEAR(at("shrink", 9, 7), 0.27, 0.001);
    EXPECT_NEAR(at("image", 9, 7), 0.42, 0.001);
}

TEST_F(ClearingTest, ClearedCellsTakePiecesAgainOnlyWhenTheirAnimationEnds) {
    prepareCross(*rules_);
    setTray(0, 0, 0);
    ASSERT_TRUE(dropAt(0, 4, 7));
    rules_->moveEnded();
    // The lose check already counts the cleared cells as free...
    EXPECT_TRUE(rules_->fixChecking(1, 4, 0));
    // ... but a drop on (4, 0) is refused until 0 * 0.03 + 0.25 s.
    runUntil(0.25 - kEps);
    EXPECT_FALSE(dropAt(1, 4, 0));
    EXPECT_EQ(rules_->cell(4, 0).value, 0);
    runUntil(0.25 + kEps);
    EXPECT_EQ(rules_->cell(4, 0).available, 1);
    EXPECT_EQ(rules_->cell(4, 9).available, 0);  // k = 9: until 0.52 s
    runUntil(0.52 - kEps);
    EXPECT_EQ(rules_->cell(4, 9).available, 0);
    runUntil(0.52 + kEps);
    EXPECT_EQ(rules_->cell(4, 9).available, 1);
    EXPECT_TRUE(dropAt(1, 4, 0));
}

TEST_F(ClearingTest, ACrossingCellStaysClosedUntilBothOfItsClearingsEnd) {
    // (1, 8) is cleared as column 8 (k = 1, over at 0.28 s) and as row 1 (k = 8, emptied at
    // 0.39 s, over at 0.49 s). A piece let in at 0.30 s would lose its picture at 0.39 s.
    prepareCross(*rules_, 1, 8);
    setTray(0, 0, 0);
    ASSERT_TRUE(dropAt(0, 1, 8));
    rules_->moveEnded();
    runUntil(0.30);
    EXPECT_EQ(rules_->cell(1, 8).available, 0);
    EXPECT_FALSE(dropAt(1, 1, 8));
    runUntil(0.49 - kEps);
    EXPECT_EQ(rules_->cell(1, 8).available, 0);
    runUntil(0.49 + kEps);
    EXPECT_EQ(rules_->cell(1, 8).available, 1);
    EXPECT_TRUE(dropAt(1, 1, 8));
    runUntil(1.0);
    EXPECT_EQ(rules_->cell(1, 8).value, 1);
    bool lastFilled = false;
    for (const ViewCall& call : view_.calls) {
        if (call.what == "image" && call.a == 1 && call.b == 8) lastFilled = call.filled;
    }
    EXPECT_TRUE(lastFilled);
}

struct BonusCase {
    const char* name;
    std::vector<std::string> board;  // row 9 first
    int shape, row, column;
    int immediate;                   // score right after the move end
    int total;                       // after every clearing
    std::vector<float> labelDelays;  // bonus labels, in order
    std::vector<double> soundTimes;  // bonus sounds
};

TEST_F(ClearingTest, BonusesForFiveLinesAndForAnEmptiedBoard) {
    const std::vector<BonusCase> cases = {
        {"five rows empty the board",
         {"..........", "..........", "..........", "..........", "..........", ".#########",
          ".#########", ".#########", ".#########", ".#########"},
         8,
         0,
         0,
         5 + 200,
         5 + 50 + 200,
         {0.75f, 2.0f},
         {0.75, 2.0}},
        {"five rows and something left",
         {"..........", "..#.......", "..........", "..........", "..........", ".#########",
          ".#########", ".#########", ".#########", ".#########"},
         8,
         0,
         0,
         5 + 100,
         5 + 50 + 100,
         {0.75f},
         {0.75}},
        {"one row empties the board",
         {"..........", "..........", "..........", "..........", "..........", "..........",
          "..........", "..........", "..........", "#########."},
         0,
         0,
         9,
         1 + 100,
         1 + 10 + 100,
         {0.75f},
         {0.75}},
        {"four lines, no bonus",
         {"..........", "..........", "..........", "..........", "#.........", ".#########",
          ".#########", ".#########", ".#########", "#........."},
         7,
         1,
         0,
         4,
         4 + 40,
         {},
         {}},
        {"three rows and a column",
         {"...#.#.#..", "...#.#.#..", "...#.#.#..", "...#.#.#..", "...#.#.#..", "...#.#.#..",
          ".......#..", "#######...", "#######...", "#######..."},
         18,
         0,
         7,
         9,
         9 + 40,
         {},
         {}},
        {"three rows and two columns",
         {"...#.#.##.", "...#.#.##.", "...#.#.##.", "...#.#.##.", "...#.#.##.", "...#.#.##.",
          ".......##.", "#######...", "#######...", "#######..."},
         18,
         0,
         7,
         9 + 100,
         9 + 50 + 100,
         {0.75f},
         {0.75}},
    };
    for (const BonusCase& c : cases) {
        SCOPED_TRACE(c.name);
        rules_ = makeRules();
        rules_->mainBlockInit();
        score_.resetCurrentScore();
        view_.calls.clear();
        setBoard(c.board);
        setTray(c.shape, 0, 0);
        const double start = scheduler_.elapsed();
        ASSERT_TRUE(dropAt(0, c.row, c.column));
        rules_->moveEnded();
        EXPECT_EQ(score(), c.immediate);
        runFinely(start + 3.0);
        EXPECT_EQ(score(), c.total);
        std::vector<float> labels;
        for (const ViewCall& call : view_.named("bonusLabel")) labels.push_back(call.delay);
        EXPECT_EQ(labels, c.labelDelays);
        const auto sounds = view_.named("bonusSound");
        ASSERT_EQ(sounds.size(), c.soundTimes.size());
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            EXPECT_NEAR(sounds[i].time - start, c.soundTimes[i], 0.001);
        }
    }
}

TEST_F(ClearingTest, BonusSoundsComeAtTheirExactDelays) {
    setBoard({"..........", "..........", "..........", "..........", "..........", ".#########",
              ".#########", ".#########", ".#########", ".#########"});
    setTray(8, 0, 0);
    ASSERT_TRUE(dropAt(0, 0, 0));
    rules_->moveEnded();
    runUntil(0.75 - kEps);
    EXPECT_TRUE(view_.named("bonusSound").empty());
    runUntil(0.75 + kEps);
    EXPECT_EQ(view_.named("bonusSound").size(), 1u);
    runUntil(2.0 - kEps);
    EXPECT_EQ(view_.named("bonusSound").size(), 1u);
    runUntil(2.0 + kEps);
    EXPECT_EQ(view_.named("bonusSound").size(), 2u);
}

// The announcement itself belongs to Score (tested with the engine bound in game_scene_tests);
// the rules only ask for the check, 0.75 s after every move end, with or without a placement.
TEST_F(ClearingTest, BestScoreCheckIsAsked0_75sAfterEveryMoveEnd) {
    setTray(0, 0, 0);
    rules_->moveEnded();
    runUntil(0.75 - kEps);
    EXPECT_EQ(score_.passChecks, 0);
    runUntil(0.75 + kEps);
    EXPECT_EQ(score_.passChecks, 1);
    ASSERT_TRUE(dropAt(0, 0, 0));
    rules_->moveEnded();
    runUntil(1.5 + 2 * kEps);
    EXPECT_EQ(score_.passChecks, 2);
}

TEST_F(ClearingTest, DestroyingTheRulesStopsEveryPendingStep) {
    prepareCross(*rules_);
    setTray(0, 0, 0);
    ASSERT_TRUE(dropAt(0, 4, 7));
    rules_->moveEnded();
    runUntil(0.2);
    const int partial = score();
    const std::size_t calls = view_.calls.size();
    rules_.reset();
    runUntil(3.0);
    EXPECT_EQ(score(), partial);
    EXPECT_EQ(view_.calls.size(), calls);
}

}  // namespace
