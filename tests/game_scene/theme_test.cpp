// The stored theme type picks the pieces' look: theme 1 draws each piece in its shape's colour
// in the tray, while dragged and on the board; theme 0 keeps the one block picture. In both a
// lifted piece casts a shadow, so it never reads as placed blocks.
#include <engine/director.h>
#include <engine/store.h>
#include <facades/setting.h>

#include "game/first_game_hint.h"
#include "game_scene_fixture.h"

namespace {

// Without the first game's hint, whose hand comes and goes with the first drag.
class ThemeTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        engine::store().setBool(kKeyFirstPiecePlaced, true);
    }
};

constexpr int kShapes[kTraySlots] = {13, 17, 2};  // a corner of five, the 2x2, a bar of three
constexpr engine::Color3 kWhite{255, 255, 255};

engine::Color3 shapeColour(int shape) {
    const Color3B c = Hinh::shapeColors[shape];
    return {c.r, c.g, c.b};
}

std::string frameOf(const engine::Node& node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    return sprite && sprite->spriteFrame() ? sprite->spriteFrame()->name : "";
}

struct Parts {
    int cells = 0, shadows = 0, shadowsShown = 0;
    std::vector<std::string> frames;
    std::vector<engine::Color3> colours;
};

Parts partsOf(const engine::Node& piece) {
    Parts p;
    for (const auto& child : piece.children()) {
        if (child->name() == kPieceCellName) {
            ++p.cells;
            p.frames.push_back(frameOf(*child));
            p.colours.push_back(child->color());
        } else if (child->name() == kLiftShadowName) {
            ++p.shadows;
            p.shadowsShown += child->isVisible();
        }
    }
    return p;
}

struct ThemeCase {
    int theme;
    std::string frame;
    bool shapeColours;            // else white, the picture as it is
    engine::Color3 placedColour;  // of board cells the corner piece filled (a new board)
};

TEST_F(ThemeTest, EachThemeDrawsTheTrayTheDragAndTheBoardInItsOwnLook) {
    const ThemeCase cases[] = {
        {kThemeClassic, "block_test.png", false, {230, 230, 230}},  // the board's tint, as ever
        {kThemeColours, "block_plain.png", true, shapeColour(13)},
    };
    for (const ThemeCase& c : cases) {
        SCOPED_TRACE("theme " + std::to_string(c.theme));
        Setting::getInstance()->setThemeType(c.theme);
        MainGame& game = showNewGame();
        for (int slot = 0; slot < kTraySlots; ++slot) putPiece(game, slot, kShapes[slot]);
        frames(1);
        // In the tray: every cell in the theme's picture and colour, no shadow showing.
        for (int slot = 0; slot < kTraySlots; ++slot) {
            const Parts p = partsOf(*game.miniBlockNodes[slot]);
            ASSERT_EQ(p.cells, game.rules.miniBlockCellCount[slot]);
            EXPECT_EQ(p.shadows, p.cells);
            EXPECT_EQ(p.shadowsShown, 0);
            for (int i = 0; i < p.cells; ++i) {
                EXPECT_EQ(p.frames[i], c.frame);
                EXPECT_EQ(p.colours[i], c.shapeColours ? shapeColour(kShapes[slot]) : kWhite);
            }
        }
        // Lifted: the same look, and its shadow below it.
        engine::director().injectTouchBegan(slotCentre(game, 0));
        frames(7);
        const Parts lifted = partsOf(*game.miniBlockNodes[0]);
        EXPECT_EQ(lifted.shadowsShown, lifted.cells);
        for (const engine::Color3& colour : lifted.colours)
            EXPECT_EQ(colour, c.shapeColours ? shapeColour(13) : kWhite);
        engine::director().injectTouchMoved(fingerFor(game, 0, 0, 0));
        engine::director().injectTouchEnded(fingerFor(game, 0, 0, 0));
        frames(1);
        // On the board: the five cells of the corner, nothing else.
        for (int r = 0; r < kBoardSize; ++r) {
            for (int col = 0; col < kBoardSize; ++col) {
                const auto& image = *game.cellImages[r * kBoardSize + col];
                const bool filled = game.rules.cell(r, col).value == 1;
                EXPECT_EQ(frameOf(image), filled ? c.frame : "") << r << "," << col;
                if (filled) {
                    EXPECT_EQ(image.color(), c.placedColour) << r << "," << col;
                }
            }
        }
        EXPECT_EQ(game.rules.cell(2, 0).value, 1);
        EXPECT_EQ(game.rules.cell(0, 2).value, 1);

        // A piece sent back to the tray lands without its shadow.
        engine::director().injectTouchBegan(slotCentre(game, 1));
        frames(7);
        engine::director().injectTouchEnded(slotCentre(game, 1));
        frames(7);
        EXPECT_EQ(partsOf(*game.miniBlockNodes[1]).shadowsShown, 0);
    }
}

TEST_F(ThemeTest, AClearedCellInThemeOneGoesBackToTheBoardsTint) {
    Setting::getInstance()->setThemeType(kThemeColours);
    MainGame& game = showNewGame();
    putPiece(game, 0, 0);  // the single cell
    for (int c = 1; c < kBoardSize; ++c) {
        game.rules.cell(0, c).value = 1;
        game.setCellImage(0, c, true);  // nothing selected: the classic block
    }
    frames(1);
    dragTo(game, 0, 0, 0);
    EXPECT_EQ(game.cellImages[0]->color(), shapeColour(0)) << "until the row clears";
    seconds(1.0f);
    for (int c = 0; c < kBoardSize; ++c) {
        EXPECT_FALSE(game.cellImages[c]->hasPicture());
        EXPECT_EQ(game.cellImages[c]->color(), (engine::Color3{230, 230, 230})) << c;
    }
}

TEST_F(ThemeTest, AThemeChangedWhileThePauseMenuShowsIsDrawnWhenTheGameResumes) {
    Setting::getInstance()->setThemeType(kThemeClassic);
    MainGame& game = showNewGame();
    for (int slot = 0; slot < kTraySlots; ++slot) putPiece(game, slot, kShapes[slot]);
    game.rules.cell(9, 9).value = 1;
    game.setCellImage(9, 9, true);  // a cell of no known piece, as a restored one
    frames(1);
    dragTo(game, 0, 0, 0);
    game.pauseGame();
    Setting::getInstance()->setThemeType(kThemeColours);
    game.resumeGame();
    EXPECT_EQ(frameOf(*game.cellImages[0]), "block_plain.png");
    EXPECT_EQ(game.cellImages[0]->color(), shapeColour(13));
    EXPECT_EQ(frameOf(*game.cellImages[99]), "block_test.png");
    EXPECT_EQ(game.cellImages[99]->color(), (engine::Color3{230, 230, 230}));
    for (int slot = 1; slot < kTraySlots; ++slot) {
        const Parts p = partsOf(*game.miniBlockNodes[slot]);
        for (int i = 0; i < p.cells; ++i) {
            EXPECT_EQ(p.frames[i], "block_plain.png");
            EXPECT_EQ(p.colours[i], shapeColour(kShapes[slot]));
        }
    }
    // And back: the classic look, the board's tint and all.
    game.pauseGame();
    Setting::getInstance()->setThemeType(kThemeClassic);
    game.resumeGame();
    EXPECT_EQ(frameOf(*game.cellImages[0]), "block_test.png");
    EXPECT_EQ(game.cellImages[0]->color(), (engine::Color3{230, 230, 230}));
    EXPECT_EQ(partsOf(*game.miniBlockNodes[1]).colours.front(), kWhite);
}

TEST_F(ThemeTest, ARestoredGameInThemeOneHasClassicCellsAndColouredPieces) {
    Setting::getInstance()->setThemeType(kThemeColours);
    {
        MainGame& game = showNewGame();
        for (int slot = 0; slot < kTraySlots; ++slot) putPiece(game, slot, kShapes[slot]);
        dragTo(game, 0, 0, 0);
        ASSERT_EQ(game.rules.cell(0, 0).value, 1);
        game.saveGameData();
    }
    MainGame& game = show(MainGame::createScene2());
    frames(1);
    // The record keeps no colours: the restored cells take the classic block, untinted as a
    // restored board always is.
    const auto& cell = *game.cellImages[0];
    EXPECT_EQ(frameOf(cell), "block_test.png");
    EXPECT_EQ(cell.color(), kWhite);
    // The pieces are drawn by their shape, whose colour the record does not need.
    for (int slot = 1; slot < kTraySlots; ++slot) {
        const Parts p = partsOf(*game.miniBlockNodes[slot]);
        ASSERT_GT(p.cells, 0);
        for (const engine::Color3& colour : p.colours)
            EXPECT_EQ(colour, shapeColour(kShapes[slot]));
    }
}

}  // namespace
