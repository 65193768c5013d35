// A piece held with the keys over cells where it cannot go shows itself refused (its cells turn
// red), for a table of boards; Enter on it buzzes and sends it back as a refused drag does, and a
// drag with the mouse never shows the refused state.
#include <engine/director.h>
#include <engine/input.h>

#include "game_scene_fixture.h"

namespace {

using RefusedStateTest = GameSceneTest;
using Cells = std::vector<std::pair<int, int>>;
namespace keys = engine::keys;

constexpr int kBar3 = 2;
constexpr int kSquare2 = 17;
constexpr int kSquare3 = 18;

void press(int code) {
    engine::director().injectKeyPressed(code);
    engine::director().injectKeyReleased(code);
}

// Whether every cell of the piece node shows the refused red.
int refusedCells(const engine::Node& piece) {
    int red = 0;
    for (const auto& child : piece.children()) {
        if (child->name() == kPieceCellName && child->color() == kRefusedColour) ++red;
    }
    return red;
}

Cells filledCells(const MainGame& game) {
    Cells out;
    for (int r = 0; r < kBoardSize; ++r)
        for (int c = 0; c < kBoardSize; ++c)
            if (game.rules.cell(r, c).value == 1) out.emplace_back(r, c);
    return out;
}

struct Case {
    const char* name;
    int shape;
    Cells filled;     // board cells filled before
    Cells clearing;   // board cells whose clearing still runs
    int row, column;  // where the keys take the box corner (-1: left where picked)
    bool refused;
};

std::vector<Case> cases() {
    Cells checkerboard;
    for (int r = 0; r < kBoardSize; ++r)
        for (int c = 0; c < kBoardSize; ++c)
            if ((r + c) % 2 == 0) checkerboard.emplace_back(r, c);
    return {
        {"empty board: it goes where it is picked", kSquare2, {}, {}, -1, -1, false},
        {"over a filled cell", kBar3, {{0, 0}}, {}, 0, 0, true},
        {"next to that cell it fits", kBar3, {{0, 0}}, {}, 0, 1, false},
        {"over a cell of a line still clearing", kBar3, {}, {{5, 2}}, 5, 1, true},
        {"fits nowhere: refused from the start", kSquare3, checkerboard, {}, -1, -1, true},
    };
}

void moveTo(MainGame& game, int row, int column) {
    while (game.keyboard.row() > row) press(keys::kArrowDown);
    while (game.keyboard.row() < row) press(keys::kArrowUp);
    while (game.keyboard.column() > column) press(keys::kArrowLeft);
    while (game.keyboard.column() < column) press(keys::kArrowRight);
}

TEST_F(RefusedStateTest, AKeyHeldPieceShowsWhereItCannotGoAndEnterBuzzesItBack) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        MainGame& game = showNewGame();
        putPiece(game, 0, c.shape);
        for (auto [r, col] : c.filled) game.rules.cell(r, col).value = 1;
        for (auto [r, col] : c.clearing) game.rules.cell(r, col).available = 0;
        frames(1);
        clearSounds();
        press(keys::kDigit1);
        ASSERT_TRUE(game.keyboard.isHolding());
        if (c.row >= 0) moveTo(game, c.row, c.column);
        frames(7);
        const auto& node = *game.miniBlockNodes[0];
        const int cellCount = game.rules.miniBlockCellCount[0];
        EXPECT_EQ(game.isShowingRefused(), c.refused);
        EXPECT_EQ(refusedCells(node), c.refused ? cellCount : 0);
        // The preview never promises a drop the refused state refuses.
        EXPECT_EQ(game.landingPreview().isShowing(), !c.refused);

        const Cells before = filledCells(game);
        press(keys::kEnter);
        frames(7);
        if (c.refused) {
            EXPECT_EQ(count(played(), "blockwrong.wav"), 1);
            EXPECT_TRUE(node.isVisible());
            EXPECT_FLOAT_EQ(node.scale(), 1.0f);
            EXPECT_EQ(filledCells(game), before);
        } else {
            EXPECT_EQ(count(played(), "blockwrong.wav"), 0);
            EXPECT_EQ(filledCells(game).size(), before.size() + cellCount);
        }
        // Back in the tray (or placed), nothing shows refused any more.
        EXPECT_FALSE(game.isShowingRefused());
        EXPECT_EQ(refusedCells(node), 0);
    }
}

TEST_F(RefusedStateTest, AMouseDragOverFilledCellsIsNeverShownRefused) {
    MainGame& game = showNewGame();
    putPiece(game, 0, kBar3);
    game.rules.cell(3, 3).value = 1;
    frames(1);
    engine::director().injectTouchBegan(slotCentre(game, 0));
    frames(7);
    engine::director().injectTouchMoved(fingerFor(game, 0, 3, 2));
    frames(1);
    EXPECT_FALSE(game.isShowingRefused());
    EXPECT_EQ(refusedCells(*game.miniBlockNodes[0]), 0);
    EXPECT_FALSE(game.landingPreview().isShowing());
    engine::director().injectTouchEnded(fingerFor(game, 0, 3, 2));
}

}  // namespace
