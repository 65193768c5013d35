// Playing the game screen with keys: pick, move cell by cell, drop, put back and pause, through
// the same rules as a drag.
#include <engine/director.h>
#include <engine/input.h>

#include "game/main_game_ui.h"
#include "game_scene_fixture.h"
#include "score/score.h"

namespace {

using KeyboardTest = GameSceneTest;
using Cells = std::vector<std::pair<int, int>>;
namespace keys = engine::keys;

// Both shapes fill their box corner, so the keyboard's row and column also name the first filled
// cell. Shape 17 covers two rows and two columns, shape 2 three cells of one row.
constexpr int kSquare2 = 17;
constexpr int kBar3 = 2;

// No frame passes between the two events or after them, so a check right after a press sees what
// the key handling itself did.
void press(int code) {
    engine::director().injectKeyPressed(code);
    engine::director().injectKeyReleased(code);
}

// Cells come out by row, then by column. Expected lists must be written in that order, because
// comparing vectors depends on it.
Cells filledCells(const MainGame& game) {
    Cells out;
    for (int r = 0; r < kBoardSize; ++r)
        for (int c = 0; c < kBoardSize; ++c)
            if (game.rules.cell(r, c).value == 1) out.emplace_back(r, c);
    return out;
}

TEST_F(KeyboardTest, DigitPicksAPieceOntoTheBoardAndEnterPlacesIt) {
    MainGame& game = showNewGame();
    putPiece(game, 1, kSquare2);
    frames(1);
    const int before = Score::getInstance()->getCurrentScore();
    // Slots count from 0 and digits from 1, so slot 1 is picked with the key for 2.
    press(keys::kDigit1 + 1);
    EXPECT_TRUE(game.keyboard.isHolding());
    EXPECT_TRUE(game.rules.isDragging);
    EXPECT_EQ(game.rules.selectedMiniBlock, 1);
    // The piece needs these frames to grow to scale 2 and reach its cell; position and scale are
    // compared after that.
    frames(7);
    // The 2x2 square starts in the middle of the empty board, its box corner on the cell's.
    EXPECT_EQ(game.keyboard.row(), 4);
    // A box two cells wide can start at columns 0 to 8 of the ten, and 4 is the middle of those.
    EXPECT_EQ(game.keyboard.column(), 4);
    const PointF corner = game.rules.cellCorner(4, 4);
    EXPECT_NEAR(game.miniBlockNodes[1]->position().x, corner.x, 0.01);
    EXPECT_NEAR(game.miniBlockNodes[1]->position().y, corner.y, 0.01);
    EXPECT_FLOAT_EQ(game.miniBlockNodes[1]->scale(), 2.0f);
    EXPECT_EQ(game.landingPreview().shown().cells, (Cells{{4, 4}, {4, 5}, {5, 4}, {5, 5}}));

    press(keys::kEnter);
    EXPECT_EQ(filledCells(game), (Cells{{4, 4}, {4, 5}, {5, 4}, {5, 5}}));
    EXPECT_FALSE(game.miniBlockNodes[1]->isVisible());
    EXPECT_FALSE(game.keyboard.isHolding());
    EXPECT_FALSE(game.rules.isDragging);
    EXPECT_FALSE(game.landingPreview().isShowing());
    // One point for each cell placed: the square brings 4, and no line is completed that could add
    // more.
    EXPECT_EQ(Score::getInstance()->getCurrentScore(), before + 4);
    EXPECT_EQ(count(played(), "blockchoose2.wav"), 1);
    EXPECT_EQ(count(played(), "blockchoose.wav"), 1);
    // A placed piece cannot be picked again.
    press(keys::kDigit1 + 1);
    EXPECT_FALSE(game.keyboard.isHolding());
}

TEST_F(KeyboardTest, ArrowsMoveCellByCellWithinTheBoardAndSpaceDrops) {
    MainGame& game = showNewGame();
    putPiece(game, 0, kBar3);
    frames(1);
    press(keys::kDigit1);
    // Keys pressed while the piece still rises move it as well.
    for (int i = 0; i < 9; ++i) press(keys::kArrowLeft);
    frames(7);
    // Nine steps are more than the largest start column of this bar, 7, so ending on 0 shows that
    // the edge stops it.
    EXPECT_EQ(game.keyboard.column(), 0);
    for (int i = 0; i < 20; ++i) press(keys::kArrowUp);
    // Up raises the row number, as row 0 is the bottom. The bar is one cell high, so its corner
    // can reach the last row.
    EXPECT_EQ(game.keyboard.row(), 9);
    // The bar of three may go right only as far as column 7.
    for (int i = 0; i < 20; ++i) press(keys::kArrowRight);
    // From column 7 the bar covers 7, 8 and 9; one step more would leave the board.
    EXPECT_EQ(game.keyboard.column(), 7);
    for (int i = 0; i < 3; ++i) press(keys::kArrowDown);
    press(keys::kArrowLeft);
    // Three steps down from row 9 give 6, and one step left from column 7 gives 6.
    EXPECT_EQ(game.keyboard.row(), 6);
    EXPECT_EQ(game.keyboard.column(), 6);
    const PointF corner = game.rules.cellCorner(6, 6);
    EXPECT_NEAR(game.miniBlockNodes[0]->position().x, corner.x, 0.01);
    EXPECT_NEAR(game.miniBlockNodes[0]->position().y, corner.y, 0.01);
    EXPECT_EQ(game.landingPreview().shown().cells, (Cells{{6, 6}, {6, 7}, {6, 8}}));

    press(keys::kSpace);
    EXPECT_EQ(filledCells(game), (Cells{{6, 6}, {6, 7}, {6, 8}}));
}

TEST_F(KeyboardTest, DropWhereThePieceDoesNotFitIsRefusedAsADragIs) {
    MainGame& game = showNewGame();
    putPiece(game, 2, kBar3);
    for (int c = 0; c < kBoardSize; ++c) {
        // Leaves a gap at columns 4 to 6 of the top row, just wide enough for the bar.
        if (c != 4 && c != 5 && c != 6) game.rules.cell(9, c).value = 1;
    }
    game.rules.cell(0, 0).value = 1;
    frames(1);
    press(keys::kDigit1 + 2);
    frames(7);
    // Nearest the middle where it fits.
    const Cells start{{game.keyboard.row(), game.keyboard.column()}};
    // Ten presses reach the edge from any cell, so the piece ends on (0, 0) wherever the pick put
    // it.
    for (int i = 0; i < 10; ++i) press(keys::kArrowDown);
    for (int i = 0; i < 10; ++i) press(keys::kArrowLeft);
    EXPECT_FALSE(game.landingPreview().isShowing());  // (0, 0) is taken
    press(keys::kEnter);
    frames(7);
    EXPECT_TRUE(game.miniBlockNodes[2]->isVisible());
    EXPECT_FLOAT_EQ(game.miniBlockNodes[2]->scale(), 1.0f);
    EXPECT_EQ(count(played(), "blockwrong.wav"), 1);
    // Seven cells of the top row and (0, 0) make 8: the refused drop added nothing.
    EXPECT_EQ(filledCells(game).size(), 8u);
    // Had the piece started on (0, 0), the arrows above would have proved nothing.
    EXPECT_NE(start, (Cells{{0, 0}}));

    // The top row's gap completes the row: cleared at once, as by a drag.
    press(keys::kDigit1 + 2);
    // The loops that follow come to column 4 from either side, so this part does not rely on the
    // start cell either.
    for (int i = 0; i < 10; ++i) press(keys::kArrowUp);
    while (game.keyboard.column() > 4) press(keys::kArrowLeft);
    while (game.keyboard.column() < 4) press(keys::kArrowRight);
    frames(7);
    EXPECT_EQ(game.landingPreview().shown().rows, std::vector<int>{9});
    press(keys::kEnter);
    // The completed row is already empty with no frame run since the key, which leaves the one
    // cell outside it.
    EXPECT_EQ(filledCells(game), (Cells{{0, 0}}));
}

TEST_F(KeyboardTest, EscapePutsThePieceBackAndOnlyThenPauses) {
    MainGame& game = showNewGame();
    putPiece(game, 0, kSquare2);
    frames(1);
    const PointF home = game.rules.trayPosition(0);
    press(keys::kDigit1);
    // Three frames are fewer than the seven a pick takes, so Escape catches the piece while it is
    // still rising.
    frames(3);
    press(keys::kP);  // refused while a piece is held, as the pause button is
    EXPECT_FALSE(game.isPauseMenuShown);
    engine::director().injectKeyPressed(keys::kBack);
    engine::director().injectKeyReleased(keys::kBack);
    frames(7);
    EXPECT_FALSE(game.isPauseMenuShown);
    EXPECT_FALSE(game.keyboard.isHolding());
    EXPECT_FALSE(game.rules.isDragging);
    EXPECT_EQ(game.rules.selectedMiniBlock, kNoSlot);
    EXPECT_TRUE(game.miniBlockNodes[0]->isVisible());
    EXPECT_NEAR(game.miniBlockNodes[0]->position().x, home.x, 0.01);
    EXPECT_NEAR(game.miniBlockNodes[0]->position().y, home.y, 0.01);
    EXPECT_FLOAT_EQ(game.miniBlockNodes[0]->scale(), 1.0f);
    EXPECT_TRUE(filledCells(game).empty());
    // Putting the piece back sounds like a refused drop, and the refused P adds no second sound.
    EXPECT_EQ(count(played(), "blockwrong.wav"), 1);

    // With nothing held, Escape is the back key again and opens the pause menu.
    press(keys::kBack);
    EXPECT_TRUE(game.isPauseMenuShown);
}

TEST_F(KeyboardTest, PPausesAndKeysDoNothingWhilePausedOrAfterTheGame) {
    MainGame& game = showNewGame();
    frames(30);
    press(keys::kP);
    EXPECT_TRUE(game.isPauseMenuShown);
    EXPECT_TRUE(game.pauseLayer->isShown);
    press(keys::kDigit1);
    EXPECT_FALSE(game.rules.isDragging);
    // The menu ignores its keys while it slides in, so the back key has to wait until the slide is
    // over.
    seconds(0.6f);
    press(keys::kBack);  // the pause menu's own back key resumes
    // isPauseMenuShown stays true until the menu has slid out again, so it is checked after the
    // wait.
    seconds(0.6f);
    EXPECT_FALSE(game.isPauseMenuShown);

    // Setting the state directly tests the key handling alone, without playing a game to its end.
    game.rules.gameState = kGameLost;
    press(keys::kDigit1);
    EXPECT_FALSE(game.rules.isDragging);
}

TEST_F(KeyboardTest, KeysLeaveATouchDragAlone) {
    MainGame& game = showNewGame();
    putPiece(game, 0, kSquare2);
    frames(1);
    engine::director().injectTouchBegan(slotCentre(game, 0));
    frames(7);
    const engine::Vec2 at = game.miniBlockNodes[0]->position();
    // This digit would pick slot 1, the arrow would raise the piece and Enter would drop it; the
    // checks below rule out each in turn.
    press(keys::kDigit1 + 1);
    press(keys::kArrowUp);
    press(keys::kEnter);
    EXPECT_EQ(game.rules.selectedMiniBlock, 0);
    EXPECT_TRUE(game.rules.isDragging);
    EXPECT_FLOAT_EQ(game.miniBlockNodes[0]->position().y, at.y);
    EXPECT_TRUE(filledCells(game).empty());
    // The touch then finishes its drag as usual, which shows that the keys left its state intact.
    engine::director().injectTouchMoved(fingerFor(game, 0, 2, 2));
    engine::director().injectTouchEnded(fingerFor(game, 0, 2, 2));
    EXPECT_EQ(filledCells(game), (Cells{{2, 2}, {2, 3}, {3, 2}, {3, 3}}));
}

}  // namespace
