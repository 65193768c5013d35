// Coming back from the background, found by the frame through the layer's tag.
#include <app/screens.h>
#include <engine/director.h>

#include "game/register_game_screens.h"
#include "game_scene_fixture.h"

namespace {

using BackgroundTest = GameSceneTest;

// Gives nullptr when no child carries the tag or when that child is not a GameLayerHooks. The raw
// pointer owns nothing, so use it only while the scene is running.
GameLayerHooks* hooksOfRunningScene() {
    auto layer = engine::director().runningScene()->childByTag(GameLayerHooks::kTag);
    return dynamic_cast<GameLayerHooks*>(layer.get());
}

TEST_F(BackgroundTest, ReturnInTheMiddleOfADragPutsThePieceBack) {
    MainGame& game = showNewGame();
    putPiece(game, 1, 13);
    frames(1);
    // Noted before the touch, as the place the piece has to return to.
    const PointF home = game.rules.trayPosition(1);
    engine::director().injectTouchBegan(slotCentre(game, 1));
    frames(3);  // the enlargement is still running
    // Takes the piece well away from its slot, 80 to the left and 300 up, so that the return has
    // both a position and a scale to undo.
    engine::director().injectTouchMoved(slotCentre(game, 1) + engine::Vec2{-80, 300});
    ASSERT_TRUE(game.rules.isDragging);

    GameLayerHooks* hooks = hooksOfRunningScene();
    // The layer found by tag must be this very game. The cast brings both pointers to the same
    // base type for the comparison.
    ASSERT_EQ(hooks, static_cast<GameLayerHooks*>(&game));
    hooks->backFromBackground();

    const auto& node = game.miniBlockNodes[1];
    // No frame has run since the return, so the piece must be back at once and not by an
    // animation.
    EXPECT_FALSE(game.rules.isDragging);
    EXPECT_EQ(game.rules.selectedMiniBlock, kNoSlot);
    // An enlargement left running would scale the piece up again in the tray. The ten frames
    // further down check that nothing does.
    EXPECT_FALSE(node->hasRunningActions());
    EXPECT_FLOAT_EQ(node->position().x, home.x);
    EXPECT_FLOAT_EQ(node->position().y, home.y);
    EXPECT_FLOAT_EQ(node->scale(), 1.0f);
    frames(10);
    EXPECT_FLOAT_EQ(node->position().y, home.y);
    EXPECT_FLOAT_EQ(node->scale(), 1.0f);

    // The finger lifting later places nothing.
    engine::director().injectTouchEnded(slotCentre(game, 1) + engine::Vec2{-80, 300});
    // The new game's board was empty, so any value other than 0 would be a piece placed by this
    // release.
    for (const BoardCell& cell : game.rules.board) EXPECT_EQ(cell.value, 0);
    EXPECT_TRUE(node->isVisible());
    // And the next touch picks the piece up again.
    engine::director().injectTouchBegan(slotCentre(game, 1));
    EXPECT_TRUE(game.rules.isDragging);
    engine::director().injectTouchEnded(slotCentre(game, 1));
}

TEST_F(BackgroundTest, ReturnWithAnEmptyTrayDeals) {
    MainGame& game = showNewGame();
    // The false leaves each slot without a piece to play, which the assertion below confirms
    // before the return is tried.
    for (int slot = 0; slot < kTraySlots; ++slot) putPiece(game, slot, 0, false);
    ASSERT_TRUE(game.rules.isTrayEmpty());
    hooksOfRunningScene()->backFromBackground();
    // The return itself deals: all slots show a piece again, with no touch and no frame in
    // between.
    for (const auto& node : game.miniBlockNodes) EXPECT_TRUE(node->isVisible());
    EXPECT_FALSE(game.rules.isTrayEmpty());
}

}  // namespace

namespace {

TEST_F(BackgroundTest, RegisteredFactoriesMakeNewAndResumedGameScenes) {
    registerGameScreens();
    // Checked before use, because calling an empty std::function throws.
    ASSERT_TRUE(Screens::get().newGame);
    ASSERT_TRUE(Screens::get().resumedGame);
    MainGame& fresh = show(Screens::get().newGame());
    EXPECT_FALSE(fresh.rules.isTrayEmpty());
    // A mark that a new game would not have, since its board starts with zeros. Finding it in the
    // second scene proves that scene was loaded from the save.
    fresh.rules.cell(2, 3).value = 1;
    fresh.saveGameData();
    MainGame& resumed = show(Screens::get().resumedGame());
    EXPECT_EQ(resumed.rules.cell(2, 3).value, 1);
}

}  // namespace
