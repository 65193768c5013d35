// The lose check with the values it stores, the move end, and the restored game.
#include <cstdlib>

#include "rules_support.h"

namespace {

using LoseTest = RulesTest;

// No two free cells touch: only the single cell fits anywhere, and no line is full.
void checkerboard(BoardRules& rules) {
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) rules.cell(r, c).value = (r + c) % 2;
    }
}

struct KeysCase {
    int finalScore;
    bool over1000;
    bool over2000;
};

class LoseKeysTest : public RulesTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(LoseKeysTest, LostGameStoresItsKeysAndFlushesThem) {
    const KeysCase& c = GetParam();
    store_.setBool(kKeySaveGameData, true);
    store_.flush();
    score_.increaseCurrentScore(c.finalScore);
    checkerboard(*rules_);
    setTray(1, 5, 18);
    view_.calls.clear();
    rules_->moveEnded();  // a touch that picked nothing

    EXPECT_EQ(rules_->gameState, kGameLost);
    ASSERT_EQ(view_.calls.size(), 2u);
    EXPECT_EQ(view_.calls[0].what, "record");
    EXPECT_EQ(view_.calls[0].a, c.finalScore);
    EXPECT_EQ(view_.calls[1].what, "gameOver");
    EXPECT_EQ(score_.getBestScore(), c.finalScore);  // saved, so the best rose

    // What reaches the disk: read it back through a second store on the same file.
    const MemoryFlags::Values& disk = store_.disk();
    EXPECT_EQ(disk.has(kKeySubscribeOver1000), c.over1000);
    EXPECT_EQ(disk.getBool(kKeySubscribeOver1000), c.over1000);
    EXPECT_EQ(disk.has(kKeySubscribeOver2000), c.over2000);
    EXPECT_EQ(disk.getBool(kKeySubscribeOver2000), c.over2000);
    EXPECT_TRUE(disk.has(kKeySaveGameData));
    EXPECT_FALSE(disk.getBool(kKeySaveGameData, true));
}

INSTANTIATE_TEST_SUITE_P(Thresholds, LoseKeysTest,
                         ::testing::Values(KeysCase{0, false, false}, KeysCase{1000, false, false},
                                           KeysCase{1001, true, false}, KeysCase{2000, true, false},
                                           KeysCase{2001, true, true}),
                         [](const auto& p) {
                             return "Score" + std::to_string(p.param.finalScore);
                         });

TEST_F(LoseTest, AnyPieceLeftThatFitsKeepsTheGameGoing) {
    store_.setBool(kKeySaveGameData, true);
    checkerboard(*rules_);
    setTray(1, 0, 18);
    rules_->moveEnded();
    EXPECT_EQ(rules_->gameState, kGamePlaying);
    EXPECT_TRUE(store_.getBool(kKeySaveGameData));
    EXPECT_TRUE(view_.named("record").empty());
}

TEST_F(LoseTest, OnlyPiecesStillInTheTrayCount) {
    checkerboard(*rules_);
    setTray(1, 0, 18);
    rules_->miniBlockVisible[1] = false;  // the single cell was placed already
    rules_->loseChecking();
    EXPECT_EQ(rules_->gameState, kGameLost);
}

TEST_F(LoseTest, ALostGameIsRecordedOnlyOnce) {
    checkerboard(*rules_);
    setTray(1, 5, 18);
    rules_->moveEnded();
    rules_->moveEnded();
    rules_->loseChecking();
    EXPECT_EQ(rules_->gameState, kGameLost);
    EXPECT_EQ(view_.named("record").size(), 1u);
    EXPECT_EQ(view_.named("gameOver").size(), 1u);
}

// A losing move that clears a line: the player sees the game end at once, while the stored
// best and the history wait for the cleared cells' points, so neither trails the final score.
TEST_F(LoseTest, ALossThatClearsALineIsScoredOnceItsPointsAreIn) {
    store_.setBool(kKeySaveGameData, true);
    score_.increaseCurrentScore(995);
    checkerboard(*rules_);
    for (int c = 0; c < 9; ++c) rules_->cell(0, c).value = 1;  // row 0 waits for (0, 9)
    rules_->cell(0, 9).value = 0;
    setTray(0, 8, 18);  // after row 0 clears, neither the long bar nor the square fits
    view_.calls.clear();
    ASSERT_TRUE(dropAt(0, 0, 9));
    rules_->moveEnded();

    EXPECT_EQ(rules_->gameState, kGameLost);
    EXPECT_EQ(view_.named("gameOver").size(), 1u);
    EXPECT_TRUE(view_.named("record").empty());
    EXPECT_FALSE(store_.disk().getBool(kKeySaveGameData, true));

    runUntil(1.0);
    EXPECT_EQ(score(), 995 + 1 + 10);
    ASSERT_EQ(view_.named("record").size(), 1u);
    EXPECT_EQ(view_.named("record")[0].a, score());
    EXPECT_EQ(score_.getBestScore(), score());
    EXPECT_TRUE(store_.disk().getBool(kKeySubscribeOver1000));
}

TEST_F(LoseTest, ALossStillWaitingForItsPointsIsScoredWhenTheSceneSettlesIt) {
    checkerboard(*rules_);
    for (int c = 0; c < 9; ++c) rules_->cell(0, c).value = 1;
    rules_->cell(0, 9).value = 0;
    setTray(0, 8, 18);
    ASSERT_TRUE(dropAt(0, 0, 9));
    rules_->moveEnded();
    rules_->settleLostGame();  // saved or closed before the points came
    ASSERT_EQ(view_.named("record").size(), 1u);
    EXPECT_EQ(view_.named("record")[0].a, 1);
    runUntil(1.0);
    EXPECT_EQ(view_.named("record").size(), 1u);  // never recorded twice
}

TEST_F(LoseTest, PlacingTheLastPieceDealsBeforeTheCheck) {
    // On the checkerboard only a single cell fits anywhere. The last piece of the tray, a single
    // cell, goes on (0, 0); whether the game is then lost depends only on the new tray.
    bool sawLost = false, sawGoingOn = false;
    for (unsigned seed = 1; seed < 400 && !(sawLost && sawGoingOn); ++seed) {
        rules_ = makeRules();
        rules_->mainBlockInit();
        checkerboard(*rules_);
        setTray(0, -1, -1);
        std::srand(seed);
        ASSERT_TRUE(dropAt(0, 0, 0)) << seed;
        rules_->moveEnded();
        ASSERT_TRUE(rules_->miniBlockVisible[0] && rules_->miniBlockVisible[1] &&
                    rules_->miniBlockVisible[2]);
        bool anySingle = false;
        for (const Hinh& piece : rules_->miniBlocks) anySingle |= piece.getShapeIndex() == 0;
        EXPECT_EQ(rules_->gameState, anySingle ? kGamePlaying : kGameLost) << seed;
        (anySingle ? sawGoingOn : sawLost) = true;
    }
    EXPECT_TRUE(sawLost);
    EXPECT_TRUE(sawGoingOn);
}

TEST_F(LoseTest, RestoredGameSetsBoardTrayAndVisibility) {
    RestoredGame saved;
    saved.values[0] = 1;
    saved.values[57] = 1;
    saved.inTray = {false, true, true};
    saved.shapeIndex = {0, 18, 2};
    view_.calls.clear();
    rules_->restoreGame(saved);
    EXPECT_EQ(rules_->cell(0, 0).value, 1);
    EXPECT_EQ(rules_->cell(5, 7).value, 1);
    int filled = 0;
    for (const BoardCell& cell : rules_->board) {
        filled += cell.value;
        EXPECT_EQ(cell.available, 1);
    }
    EXPECT_EQ(filled, 2);
    EXPECT_EQ(rules_->miniBlocks[1].getShapeIndex(), 18);
    EXPECT_EQ(rules_->miniBlocks[1].getColor(), (Color3B{0, 0, 0}));
    EXPECT_EQ(rules_->miniBlockCellCount[1], 9);
    EXPECT_EQ(rules_->miniBlockCellCount[2], 3);
    EXPECT_FALSE(rules_->miniBlockVisible[0]);
    EXPECT_TRUE(rules_->miniBlockVisible[1]);
    ASSERT_EQ(view_.named("restored").size(), 3u);
    EXPECT_EQ(view_.named("restored")[0].b, 0);
    EXPECT_EQ(view_.named("restored")[1].b, 1);
    EXPECT_TRUE(view_.named("dealt").empty());
    EXPECT_EQ(rules_->boardLimit.x, 607);
}

TEST_F(LoseTest, DamagedRestoredValuesBecomeEmptyCellsAndShape0WithLogLines) {
    RulesLogCapture log;
    RestoredGame saved;
    // A row of fives would otherwise add up to a "full" row.
    for (int c = 0; c < 2; ++c) saved.values[c] = 5;
    saved.inTray = {true, true, true};
    saved.shapeIndex = {19, -1, 255};
    rules_->restoreGame(saved);
    const auto lines = log.lines();
    EXPECT_EQ(rules_->cell(0, 0).value, 0);
    EXPECT_EQ(rules_->cell(0, 1).value, 0);
    for (const Hinh& piece : rules_->miniBlocks) EXPECT_EQ(piece.getShapeIndex(), 0);
    EXPECT_EQ(lines.size(), 5u);
    rules_->moveEnded();
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(rules_->gameState, kGamePlaying);
}

TEST_F(LoseTest, RestoredTrayWithEverythingPlacedDealsAtTheNextMoveEnd) {
    RestoredGame saved;
    saved.inTray = {false, false, false};
    rules_->restoreGame(saved);
    rules_->moveEnded();
    EXPECT_EQ(view_.named("dealt").size(), 3u);
    EXPECT_TRUE(rules_->miniBlockVisible[0] && rules_->miniBlockVisible[2]);
}

TEST_F(LoseTest, RestoredRecordInWhichNothingFitsIsLostAtTheFirstMoveEnd) {
    RestoredGame saved;
    for (int i = 0; i < kBoardCells; ++i) saved.values[i] = (i / 10 + i % 10) % 2;
    saved.inTray = {true, true, false};
    saved.shapeIndex = {17, 4, 0};
    rules_->restoreGame(saved);
    EXPECT_EQ(rules_->gameState, kGamePlaying);
    rules_->moveEnded();
    EXPECT_EQ(rules_->gameState, kGameLost);
}

}  // namespace
