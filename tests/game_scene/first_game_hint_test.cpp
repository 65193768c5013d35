// The hand of the very first game: shown until the first piece is placed, then never again.
#include <blockgame/build_settings.h>
#include <engine/director.h>
#include <engine/disk_writer.h>
#include <engine/input.h>
#include <engine/store.h>

#include "game/saved_game_record.h"
#include "game_scene_fixture.h"
#include "score/score.h"
#include "storage/rncryptor_helper.h"

namespace {

using FirstGameHintTest = GameSceneTest;

engine::Director& director() {
    return engine::director();
}

constexpr int kSquare2 = 17;

bool handIsIn(MainGame& game) {
    const auto hand = game.firstGameHint.hand();
    return hand && hand->parent() == &game && game.childByName("firstGameHintHand") != nullptr;
}

TEST_F(FirstGameHintTest, TheFirstGameShowsAHandDraggingAPieceOntoTheBoardUntilOneIsPlaced) {
    MainGame& game = showNewGame();
    ASSERT_TRUE(game.firstGameHint.isShowing());
    ASSERT_TRUE(handIsIn(game));
    const auto hand = game.firstGameHint.hand();
    const auto ghost = game.firstGameHint.ghost();
    const engine::Vec2 start = hand->position();
    // It starts on a tray piece and travels up onto the board, where that piece fits.
    const PointF boardBottom = game.rules.cellCorner(0, 0);
    EXPECT_LT(start.y, boardBottom.y);
    seconds(kHintStartDelay + 0.3f + 0.15f + 1.1f);
    EXPECT_EQ(hand->opacity(), 255);
    EXPECT_GT(ghost->position().y, boardBottom.y);
    EXPECT_FLOAT_EQ(ghost->scale(), 2.0f);
    const auto [row, column] = game.rules.snapCell({ghost->position().x, ghost->position().y});
    ASSERT_LT(row, kBoardSize);
    bool fitsSomeSlot = false;
    for (int slot = 0; slot < kTraySlots; ++slot)
        fitsSomeSlot = fitsSomeSlot || game.rules.fixChecking(static_cast<unsigned char>(slot),
                                                              static_cast<unsigned char>(row),
                                                              static_cast<unsigned char>(column));
    EXPECT_TRUE(fitsSomeSlot);
    // And again, from the start.
    seconds(kHintLoop - 1.55f + 0.1f);
    EXPECT_NEAR(hand->position().x, start.x, 0.01);
    EXPECT_NEAR(hand->position().y, start.y, 0.01);
    EXPECT_TRUE(hand->hasRunningActions());

    // A piece picked and put back: the hand steps aside meanwhile, then shows again.
    putPiece(game, 0, kSquare2);
    director().injectTouchBegan(slotCentre(game, 0));
    EXPECT_FALSE(game.firstGameHint.isShowing());
    frames(3);
    director().injectTouchEnded(slotCentre(game, 0));
    EXPECT_TRUE(game.firstGameHint.isShowing());
    EXPECT_FALSE(engine::store().getBool(kKeyFirstPiecePlaced, false));

    // The first piece placed ends it, and the store remembers at once.
    director().injectTouchBegan(slotCentre(game, 0));
    frames(7);
    director().injectTouchMoved(fingerFor(game, 0, 4, 4));
    director().injectTouchEnded(fingerFor(game, 0, 4, 4));
    ASSERT_EQ(game.rules.cell(4, 4).value, 1);
    EXPECT_FALSE(game.firstGameHint.isShowing());
    EXPECT_EQ(game.childByName("firstGameHintHand"), nullptr);
    EXPECT_EQ(game.childByName("firstGameHintGhost"), nullptr);
    engine::finishWrites();  // the input's flush is the writer thread's to do
    engine::KeyValueStore onDisk(dir_ / "store.dat");
    EXPECT_TRUE(onDisk.getBool(kKeyFirstPiecePlaced, false));

    // The next game has none.
    MainGame& second = showNewGame();
    EXPECT_FALSE(second.firstGameHint.isShowing());
    EXPECT_EQ(second.childByName("firstGameHintHand"), nullptr);
}

TEST_F(FirstGameHintTest, APieceDroppedByTheKeysEndsItToo) {
    MainGame& game = showNewGame();
    ASSERT_TRUE(game.firstGameHint.isShowing());
    director().injectKeyPressed(engine::keys::kDigit1);
    EXPECT_FALSE(game.firstGameHint.isShowing());
    director().injectKeyPressed(engine::keys::kEnter);
    EXPECT_FALSE(game.firstGameHint.isShowing());
    EXPECT_TRUE(engine::store().getBool(kKeyFirstPiecePlaced, false));
}

TEST_F(FirstGameHintTest, AResumedGameOrAnEarlierPlayerGetsNone) {
    // A saved game on an installation where no piece was ever placed by this version.
    RestoredGame saved;
    saved.values[0] = 1;
    saved.inTray = {true, true, true};
    saved.shapeIndex = {kSquare2, 0, 1};
    RNCryptorHelper::storeString(buildSavedGameRecord(saved),
                                 blockgame::settings::kSaveGameCipherKey, kKeySaveGame);
    MainGame& resumed = show(MainGame::createScene2());
    ASSERT_EQ(resumed.rules.cell(0, 0).value, 1);
    EXPECT_FALSE(resumed.firstGameHint.isShowing());

    // A best score from before: not a first game.
    Score::getInstance()->bestScore = 120;
    EXPECT_FALSE(FirstGameHint::isDue());
    EXPECT_FALSE(showNewGame().firstGameHint.isShowing());
}

}  // namespace
