// The saved game: its record, saving from a running game and resuming it, and records that are
// missing or cut short.
#include <string>

#include <blockgame/build_settings.h>
#include <engine/director.h>
#include <engine/store.h>

#include "facades/setting.h"
#include "game/saved_game_record.h"
#include "game_scene_fixture.h"
#include "score/score.h"
#include "storage/rncryptor_helper.h"

namespace {

// A record gives each cell one digit, so the board part is exactly kBoardCells characters long.
// Tests append a tray to these zeros, or leave it off to get a record that is too short.
std::string emptyBoard() {
    return std::string(kBoardCells, '0');
}

// Stands in for an earlier save without playing one: the text goes through the cipher to
// kKeySaveGame, and kKeySaveGameData says that there is a game to resume. Resuming needs both; a
// flag alone is the case of MissingRecordClearsTheFlugToo's setup, done by hand there.
void storeRecord(const std::string& record) {
    RNCryptorHelper::storeString(record, blockgame::settings::kSaveGameCipherKey, kKeySaveGame);
    engine::store().setBool(kKeySaveGameData, true);
}

// Each tray slot adds "-flag-shape", so flags {0, 1, 1} with shapes {0, 18, 2} give
// "-0-0-1-18-1-2". Shape numbers are not padded: 18 takes two characters, so the tray can only be
// split at its separators, not by position. The same text is then parsed back and must give equal
// fields.
TEST(SavedGameRecord, WritesTheBoardBottomRowFirstThenTheTray) {
    RestoredGame game;
    game.values[0] = 1;
    game.inTray = {false, true, true};
    game.shapeIndex = {0, 18, 2};
    const std::string expected = "1" + std::string(99, '0') + "-0-0-1-18-1-2";
    EXPECT_EQ(buildSavedGameRecord(game), expected);

    const auto back = parseSavedGameRecord(expected);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->values, game.values);
    EXPECT_EQ(back->inTray, game.inTray);
    EXPECT_EQ(back->shapeIndex, game.shapeIndex);
}

// One character is one cell even when it is no digit. Cell 12 becomes 0 and the '1' behind it
// still lands in cell 13, so a bad character must not be skipped, which would shift the rest of
// the board and the tray.
TEST(SavedGameRecord, NonDigitCellsReadAsEmpty) {
    std::string record = emptyBoard() + "-1-3-1-4-1-5";
    record[12] = 'x';
    record[13] = '1';
    const auto game = parseSavedGameRecord(record);
    ASSERT_TRUE(game.has_value());
    EXPECT_EQ(game->values[12], 0);
    EXPECT_EQ(game->values[13], 1);
    EXPECT_EQ(game->shapeIndex[2], 5);
}

// The full record here is 100 board digits and 12 tray characters. Cutting it to 105 leaves
// "-1-3-" of the tray, which ends on a separator inside the second slot. A failing case is told by
// the length printed with it.
TEST(SavedGameRecord, RecordsShorterThanTheirLayoutAreRefused) {
    const std::string full = emptyBoard() + "-1-3-1-4-1-5";
    const std::string cases[] = {
        "",
        std::string(50, '1'),
        emptyBoard(),
        emptyBoard() + "-",
        emptyBoard() + "-1-3-1-4-1",   // last number missing
        emptyBoard() + "-1-3-1-4-1-",  // ends on the separator
        full.substr(0, 105),
    };
    for (const std::string& record : cases) {
        EXPECT_FALSE(parseSavedGameRecord(record).has_value()) << record.size();
    }
    // The uncut record is accepted, so the refusals above come from the missing end and not from
    // the values used.
    EXPECT_TRUE(parseSavedGameRecord(full).has_value());
}

using SavedGameTest = GameSceneTest;

TEST_F(SavedGameTest, ResumedGameHasTheBoardTrayAndScoreOfTheSavedOne) {
    MainGame& game = showNewGame();
    putPiece(game, 0, 17);
    putPiece(game, 1, 18, false);  // already placed
    putPiece(game, 2, 2);
    const int filled[][2] = {{0, 0}, {0, 1}, {4, 7}, {9, 9}};
    // Only the rules' values are set, not the cell pictures, so the pictures found after resuming
    // must have been built from the record.
    for (const auto& rc : filled) game.rules.cell(rc[0], rc[1]).value = 1;
    // This test never calls saveScore itself; the 37 has to reach the store through the calls made
    // here, or it is lost when the instance is reset.
    Score::getInstance()->increaseCurrentScore(37);
    const IntPoint newLimit = game.rules.boardLimit;
    game.saveGameData();
    EXPECT_TRUE(engine::store().getBool(kKeySaveGameData, false));

    Score::resetInstanceForTesting();  // as after a restart: the score comes from the store
    MainGame& resumed = show(MainGame::createScene2());
    EXPECT_EQ(Score::getInstance()->getCurrentScore(), 37);
    EXPECT_EQ(resumed.currentScoreLabel->string(), "37");
    for (int r = 0; r < kBoardSize; ++r) {
        for (int c = 0; c < kBoardSize; ++c) {
            bool on = false;
            for (const auto& rc : filled) on = on || (rc[0] == r && rc[1] == c);
            const auto& image = resumed.cellImages[r * kBoardSize + c];
            EXPECT_EQ(resumed.rules.cell(r, c).value, on ? 1 : 0);
            EXPECT_EQ(image->hasPicture(), on);
            EXPECT_EQ(image->color(), engine::kWhite3);  // restored cells are not tinted
        }
    }
    const int shapes[] = {17, 18, 2};
    const bool inTray[] = {true, false, true};
    for (int slot = 0; slot < kTraySlots; ++slot) {
        const auto& node = resumed.miniBlockNodes[slot];
        // Slot 1 keeps shape 18 although its piece is placed: the record holds the shape of every
        // slot, and the flag decides only whether the node shows.
        EXPECT_EQ(resumed.rules.miniBlocks[slot].getShapeIndex(), shapes[slot]);
        EXPECT_EQ(node->isVisible(), inTray[slot]);
        // In place at once, with no sliding in.
        const PointF home = resumed.rules.trayPosition(slot);
        EXPECT_FLOAT_EQ(node->position().x, home.x);
        EXPECT_FLOAT_EQ(node->position().y, home.y);
        EXPECT_FALSE(node->hasRunningActions());
    }
    // A restored board takes drops a little less far right and up.
    EXPECT_LT(resumed.rules.boardLimit.x, newLimit.x);
    EXPECT_LT(resumed.rules.boardLimit.y, newLimit.y);
    // The flag stays set while the game is resumed.
    EXPECT_TRUE(engine::store().getBool(kKeySaveGameData, false));
}

TEST_F(SavedGameTest, NewBoardIsTintedWithTheBoardColour) {
    MainGame& game = showNewGame();
    const Color3B tint = Setting::getBoardColor();
    EXPECT_EQ(game.cellImages[55]->color(), (engine::Color3{tint.r, tint.g, tint.b}));
    EXPECT_EQ(game.miniBlockNodes[0]->color(), engine::kWhite3);
}

// The board part is complete and all ones, and only the tray stops after its first slot. Were the
// board applied before the tray had been read, the ones would show up in the new game.
TEST_F(SavedGameTest, CutRecordIsUnreadableAndANewGameStartsInTheSameScreen) {
    // A stored score of 12 makes the later check for 0 mean something: the new game must drop it,
    // not just find none.
    Score::getInstance()->increaseCurrentScore(12);
    Score::getInstance()->saveScore();
    // A record cut inside its tray: the old reader went past its end here.
    storeRecord(("1" + std::string(99, '1')) + "-1-1");
    MainGame& game = show(MainGame::createScene2());

    // The default is true, so this passes only if false was really stored; a flag that was merely
    // removed would read as true.
    EXPECT_FALSE(engine::store().getBool(kKeySaveGameData, true));
    for (const BoardCell& cell : game.rules.board) EXPECT_EQ(cell.value, 0);
    for (const auto& image : game.cellImages) {
        ASSERT_TRUE(image);
        EXPECT_FALSE(image->hasPicture());
    }
    for (const auto& node : game.miniBlockNodes) {
        ASSERT_TRUE(node);
        EXPECT_TRUE(node->isVisible());
    }
    EXPECT_EQ(Score::getInstance()->getCurrentScore(), 0);
    EXPECT_EQ(game.currentScoreLabel->string(), "0");
    // The new game plays: a tap on a piece picks it up.
    frames(30);
    engine::director().injectTouchBegan(slotCentre(game, 0));
    EXPECT_TRUE(game.rules.isDragging);
    engine::director().injectTouchEnded(slotCentre(game, 0));
}

TEST_F(SavedGameTest, MissingRecordClearsTheFlagToo) {
    engine::store().setBool(kKeySaveGameData, true);
    MainGame& game = show(MainGame::createScene2());
    EXPECT_FALSE(engine::store().getBool(kKeySaveGameData, true));
    EXPECT_TRUE(game.miniBlockNodes[2]);
}

// saveGameData still writes the record of a lost game but must leave the flag false, since the
// flag is what offers a game for resuming.
TEST_F(SavedGameTest, LostGameSavedInTheBackgroundIsNotOfferedAgain) {
    MainGame& game = showNewGame();
    game.rules.gameState = kGameLost;
    engine::store().setBool(kKeySaveGameData, false);
    game.saveGameData();
    EXPECT_FALSE(engine::store().getBool(kKeySaveGameData, true));
    EXPECT_FALSE(
        RNCryptorHelper::getString(blockgame::settings::kSaveGameCipherKey, kKeySaveGame).empty());
}

}  // namespace
