// The landing preview: what a dragged piece would fill and complete, drawn only where the drop
// would take it, and the same answer the drop then gives.
#include <engine/director.h>
#include <engine/input.h>
#include <engine/scheduler.h>
#include <engine/store.h>
#include <facades/setting.h>

#include "game_scene_fixture.h"

namespace {

// Without the first game's hint, whose nodes come and go with the first drag.
class LandingPreviewTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        engine::store().setBool(kKeyFirstPiecePlaced, true);
    }
};
using Cells = std::vector<std::pair<int, int>>;

engine::Director& director() {
    return engine::director();
}

struct Case {
    const char* name;
    int shape;
    int row, column;  // where the box corner is dragged
    Cells filled;     // board cells filled before
    Cells clearing;   // board cells whose clearing is still running
    Cells cells;      // expected ghost cells (empty: no preview)
    std::vector<int> rows, columns;
};

Cells rowExcept(int row, std::initializer_list<int> gaps) {
    Cells out;
    for (int c = 0; c < kBoardSize; ++c) {
        if (std::find(gaps.begin(), gaps.end(), c) == gaps.end()) out.emplace_back(row, c);
    }
    return out;
}

Cells columnExcept(int column, std::initializer_list<int> gaps) {
    Cells out;
    for (int r = 0; r < kBoardSize; ++r) {
        if (std::find(gaps.begin(), gaps.end(), r) == gaps.end()) out.emplace_back(r, column);
    }
    return out;
}

Cells join(Cells a, const Cells& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Case> cases() {
    return {
        {"a 2x2 square on an empty board completes nothing",
         17,
         3,
         4,
         {},
         {},
         {{3, 4}, {3, 5}, {4, 4}, {4, 5}},
         {},
         {}},
        {"a bar of five completes the bottom row",
         4,
         0,
         5,
         rowExcept(0, {5, 6, 7, 8, 9}),
         {},
         {{0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9}},
         {0},
         {}},
        {"a corner completes row 4 and column 3 at once",
         13,
         4,
         3,
         join(rowExcept(4, {3, 4, 5}), columnExcept(3, {4, 5, 6})),
         {},
         {{4, 3}, {4, 4}, {4, 5}, {5, 3}, {6, 3}},
         {4},
         {3}},
        {"a 2x2 square at the top completes two columns",
         17,
         8,
         0,
         join(columnExcept(0, {8, 9}), columnExcept(1, {8, 9})),
         {},
         {{8, 0}, {8, 1}, {9, 0}, {9, 1}},
         {},
         {0, 1}},
        {"an empty box corner may lie over a filled cell",
         11,
         0,
         0,
         {{0, 0}},
         {},
         {{0, 1}, {1, 0}, {1, 1}},
         {},
         {}},
        {"a bar over a filled cell does not fit", 2, 0, 7, {{0, 8}}, {}, {}, {}, {}},
        {"a bar of five reaching column 10 does not fit", 4, 0, 6, {}, {}, {}, {}, {}},
        {"a cell still clearing refuses the drop", 17, 5, 5, {}, {{6, 6}}, {}, {}, {}},
    };
}

TEST_F(LandingPreviewTest, ShowsWhatTheDropThenDoes) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        MainGame& game = showNewGame();
        for (const auto& [r, col] : c.filled) game.rules.cell(r, col).value = 1;
        for (const auto& [r, col] : c.clearing) game.rules.cell(r, col).available = 0;
        putPiece(game, 1, c.shape);
        frames(1);
        director().injectTouchBegan(slotCentre(game, 1));
        frames(7);
        const engine::Vec2 finger = fingerFor(game, 1, c.row, c.column);
        director().injectTouchMoved(finger + engine::Vec2{6, -5});  // within the snap
        director().injectTouchMoved(finger);

        const LandingCells& shown = game.landingPreview().shown();
        EXPECT_EQ(shown.cells, c.cells);
        EXPECT_EQ(shown.rows, c.rows);
        EXPECT_EQ(shown.columns, c.columns);
        // One ghost per cell on the cell's corner, one glow per completed line.
        const auto parts = game.landingPreview().visibleParts();
        ASSERT_EQ(parts.size(), c.cells.size() + c.rows.size() + c.columns.size());
        for (std::size_t i = 0; i < c.cells.size(); ++i) {
            const PointF corner = game.rules.cellCorner(c.cells[i].first, c.cells[i].second);
            EXPECT_FLOAT_EQ(parts[i]->position().x, corner.x);
            EXPECT_FLOAT_EQ(parts[i]->position().y, corner.y);
        }

        // The drop agrees: placed on exactly the ghost cells, or refused when none showed.
        Cells before;
        for (int r = 0; r < kBoardSize; ++r)
            for (int col = 0; col < kBoardSize; ++col)
                if (game.rules.cell(r, col).value == 1) before.emplace_back(r, col);
        director().injectTouchEnded(finger);
        EXPECT_EQ(game.miniBlockNodes[1]->isVisible(), c.cells.empty());
        if (c.rows.empty() && c.columns.empty()) {
            for (const auto& [r, col] : c.cells) EXPECT_EQ(game.rules.cell(r, col).value, 1);
            int filledNow = 0;
            for (const BoardCell& cell : game.rules.board) filledNow += cell.value;
            EXPECT_EQ(filledNow, static_cast<int>(before.size() + c.cells.size()));
        } else {
            // The completed lines are cleared at once.
            for (int r : c.rows)
                for (int col = 0; col < kBoardSize; ++col)
                    EXPECT_EQ(game.rules.cell(r, col).value, 0);
            for (int col : c.columns)
                for (int r = 0; r < kBoardSize; ++r) EXPECT_EQ(game.rules.cell(r, col).value, 0);
        }
        // Gone with the move.
        EXPECT_FALSE(game.landingPreview().isShowing());
        EXPECT_TRUE(game.landingPreview().visibleParts().empty());
    }
}

TEST_F(LandingPreviewTest, FollowsThePieceAndLeavesWhenItWouldNotFit) {
    MainGame& game = showNewGame();
    putPiece(game, 0, 17);
    frames(1);
    director().injectTouchBegan(slotCentre(game, 0));
    frames(7);
    director().injectTouchMoved(fingerFor(game, 0, 2, 2));
    EXPECT_EQ(game.landingPreview().shown().cells, (Cells{{2, 2}, {2, 3}, {3, 2}, {3, 3}}));
    director().injectTouchMoved(fingerFor(game, 0, 6, 7));
    EXPECT_EQ(game.landingPreview().shown().cells, (Cells{{6, 7}, {6, 8}, {7, 7}, {7, 8}}));
    // Half off the right edge: nothing.
    director().injectTouchMoved(fingerFor(game, 0, 6, 9));
    EXPECT_FALSE(game.landingPreview().isShowing());
    EXPECT_TRUE(game.landingPreview().visibleParts().empty());
    // A trip to the background ends the drag and the preview.
    director().injectTouchMoved(fingerFor(game, 0, 6, 7));
    EXPECT_TRUE(game.landingPreview().isShowing());
    game.backFromBackground();
    EXPECT_FALSE(game.landingPreview().isShowing());
}

TEST_F(LandingPreviewTest, NothingIsMadeUntilAPieceIsDragged) {
    MainGame& game = showNewGame();
    const std::size_t children = game.children().size();
    frames(30);
    EXPECT_EQ(game.children().size(), children);
    EXPECT_TRUE(game.landingPreview().visibleParts().empty());
}

TEST_F(LandingPreviewTest, StoredSwitchOffGivesThePlainBoard) {
    Setting::getInstance()->setEnableLandingPreview(false);
    Setting::resetInstanceForTesting();  // read back from the store, as at the next start
    ASSERT_FALSE(Setting::getInstance()->isLandingPreviewEnable());
    MainGame& game = showNewGame();
    const std::size_t children = game.children().size();
    putPiece(game, 0, 17);
    frames(1);
    director().injectTouchBegan(slotCentre(game, 0));
    frames(7);
    director().injectTouchMoved(fingerFor(game, 0, 2, 2));
    EXPECT_FALSE(game.landingPreview().isShowing());
    EXPECT_EQ(game.children().size(), children);
    director().injectTouchEnded(fingerFor(game, 0, 2, 2));
    EXPECT_EQ(game.rules.cell(2, 2).value, 1);  // the drop itself is unchanged
}

}  // namespace

namespace {

// A piece held still over the board costs nothing per frame: no update runs and nothing of the
// preview moves until the next key or touch.
TEST_F(LandingPreviewTest, AHeldPieceWithItsPreviewRunsNothingPerFrame) {
    MainGame& game = showNewGame();
    seconds(1.0f);
    const engine::Scheduler& scheduler = engine::mainScheduler();
    ASSERT_FALSE(scheduler.hasActiveUpdates());
    director().injectKeyPressed(engine::keys::kDigit1);
    frames(10);
    ASSERT_TRUE(game.landingPreview().isShowing());
    EXPECT_FALSE(scheduler.hasActiveUpdates());
    EXPECT_FALSE(game.miniBlockNodes[0]->hasRunningActions());
    for (const auto& part : game.landingPreview().visibleParts()) {
        EXPECT_FALSE(part->hasRunningActions());
    }
    EXPECT_FALSE(game.hasRunningActions());
}

}  // namespace
