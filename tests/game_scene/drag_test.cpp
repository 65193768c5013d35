// Picking up, dragging and dropping tray pieces on a headless game screen.
#include <ads/ad_manager.h>
#include <engine/director.h>
#include <host/local_host.h>
#include <host/pelvon_utility.h>

#include "game_scene_fixture.h"
#include "score/score.h"

namespace {

using DragTest = GameSceneTest;

constexpr int kSquare2 = 17;  // 2x2 square
constexpr int kBar3 = 2;      // horizontal bar of three

// The piece of `slot` shown at its tray place `home`, at its tray size.
void expectAtRestInTray(const MainGame& game, int slot, PointF home) {
    const auto& node = game.miniBlockNodes[slot];
    EXPECT_TRUE(node->isVisible());
    EXPECT_NEAR(node->position().x, home.x, 0.01);
    EXPECT_NEAR(node->position().y, home.y, 0.01);
    EXPECT_FLOAT_EQ(node->scale(), 1.0f);
}

engine::Director& director() {
    return engine::director();
}

TEST_F(DragTest, PickedPieceIsEnlargedAndLiftedAboveTheFinger) {
    MainGame& game = showNewGame();
    putPiece(game, 1, kSquare2);
    frames(1);
    const engine::Vec2 finger = slotCentre(game, 1);
    director().injectTouchBegan(finger);
    frames(7);

    EXPECT_TRUE(game.rules.isDragging);
    EXPECT_EQ(game.rules.selectedMiniBlock, 1);
    const auto& node = game.miniBlockNodes[1];
    EXPECT_FLOAT_EQ(node->scale(), 2.0f);
    // The 2x2 square is 2 cells high: lift 28.875; its box centre sits lift + 100 above the finger.
    EXPECT_FLOAT_EQ(game.miniBlockLift[1], 28.875f);
    const AnchorPoint a = game.rules.miniBlockAnchors[1];
    EXPECT_NEAR(node->position().x + a.x * kPickedBox, finger.x, 0.01);
    EXPECT_NEAR(node->position().y + a.y * kPickedBox, finger.y + 28.875f + 100.0f, 0.01);
    EXPECT_EQ(played(), std::vector<std::string>{"blockchoose2.wav"});
}

// A piece taken up again while it still flies back to its slot (or was stopped on the way
// while the game was in the background) ends above the finger all the same.
TEST_F(DragTest, APieceCaughtOnItsWayBackIsLiftedAboveTheFinger) {
    MainGame& game = showNewGame();
    putPiece(game, 1, kSquare2);
    frames(1);
    const engine::Vec2 finger = slotCentre(game, 1);
    director().injectTouchBegan(finger);
    frames(7);
    director().injectTouchMoved(finger + engine::Vec2{0, 300});
    director().cancelTouch();
    frames(1);
    director().injectTouchBegan(finger);
    frames(7);

    const auto& node = game.miniBlockNodes[1];
    EXPECT_FLOAT_EQ(node->scale(), 2.0f);
    const AnchorPoint a = game.rules.miniBlockAnchors[1];
    EXPECT_NEAR(node->position().x + a.x * kPickedBox, finger.x, 0.01);
    EXPECT_NEAR(node->position().y + a.y * kPickedBox, finger.y + 28.875f + 100.0f, 0.01);
}

TEST_F(DragTest, DropNearACellSnapsAndPlacesThePiece) {
    MainGame& game = showNewGame();
    putPiece(game, 0, kSquare2);
    frames(1);
    const int before = Score::getInstance()->getCurrentScore();
    // A tap beside the tray holds no piece: no piece's move ends.
    director().injectTouchBegan(slotCentre(game, 0) + engine::Vec2{0, 400});
    director().injectTouchEnded(slotCentre(game, 0) + engine::Vec2{0, 400});
    EXPECT_EQ(game.pieceMovesEnded(), 0u);
    // Ten units off the cell corner: within half a cell, so it snaps to (3, 4).
    dragTo(game, 0, 3, 4, 2, engine::Vec2{10, -9});
    EXPECT_EQ(game.pieceMovesEnded(), 1u);

    for (int r = 0; r < kBoardSize; ++r) {
        for (int c = 0; c < kBoardSize; ++c) {
            const bool inSquare = (r == 3 || r == 4) && (c == 4 || c == 5);
            EXPECT_EQ(game.rules.cell(r, c).value, inSquare ? 1 : 0) << r << "," << c;
            EXPECT_EQ(game.cellImages[r * kBoardSize + c]->hasPicture(), inSquare) << r << "," << c;
        }
    }
    EXPECT_FALSE(game.miniBlockNodes[0]->isVisible());
    EXPECT_EQ(game.rules.selectedMiniBlock, kNoSlot);
    EXPECT_FALSE(game.rules.isDragging);
    EXPECT_EQ(Score::getInstance()->getCurrentScore(), before + 4);
    EXPECT_EQ(game.currentScoreLabel->string(), std::to_string(before + 4));
    const auto sounds = played();
    EXPECT_EQ(count(sounds, "blockchoose.wav"), 1);
    EXPECT_EQ(count(sounds, "score1.wav"), 1);
    EXPECT_EQ(count(sounds, "blockwrong.wav"), 0);
}

TEST_F(DragTest, RefusedDropSendsThePieceBackToItsSlot) {
    MainGame& game = showNewGame();
    putPiece(game, 2, kBar3);
    // The bar would cover (0, 8), which is taken.
    game.rules.cell(0, 8).value = 1;
    frames(1);
    const PointF home = game.rules.trayPosition(2);
    dragTo(game, 2, 0, 6);
    EXPECT_EQ(game.rules.selectedMiniBlock, kNoSlot);
    EXPECT_EQ(game.pieceMovesEnded(), 1u);
    frames(7);

    expectAtRestInTray(game, 2, home);
    EXPECT_EQ(game.rules.cell(0, 6).value, 0);
    EXPECT_EQ(game.rules.cell(0, 7).value, 0);
    EXPECT_EQ(count(played(), "blockwrong.wav"), 1);
    EXPECT_EQ(count(played(), "blockchoose.wav"), 0);
}

TEST_F(DragTest, ReleaseWhereTouchedPlacesNothingAndSoundsWrong) {
    MainGame& game = showNewGame();
    putPiece(game, 1, kSquare2);
    frames(1);
    const PointF home = game.rules.trayPosition(1);
    const engine::Vec2 finger = slotCentre(game, 1);
    director().injectTouchBegan(finger);
    frames(3);
    director().injectTouchEnded(finger);
    frames(7);

    expectAtRestInTray(game, 1, home);
    EXPECT_FALSE(game.rules.isDragging);
    for (const BoardCell& cell : game.rules.board) EXPECT_EQ(cell.value, 0);
    EXPECT_EQ(played(), (std::vector<std::string>{"blockchoose2.wav", "blockwrong.wav"}));
}

// The system takes the finger away (a gesture, the app leaving the screen) with the piece held
// over the board, where it would fit: it goes back to its slot and nothing is placed.
TEST_F(DragTest, ATouchTakenAwayReturnsTheHeldPieceToTheTray) {
    MainGame& game = showNewGame();
    putPiece(game, 1, kSquare2);
    frames(1);
    const PointF home = game.rules.trayPosition(1);
    const engine::Vec2 finger = slotCentre(game, 1);
    director().injectTouchBegan(finger);
    frames(7);
    director().injectTouchMoved(finger + engine::Vec2{0, 300});
    frames(3);
    ASSERT_TRUE(game.rules.isDragging);
    EXPECT_EQ(game.pieceMovesEnded(), 0u);
    director().cancelTouch();
    frames(10);
    EXPECT_EQ(game.pieceMovesEnded(), 1u) << "a called-off move is a move that ended";

    expectAtRestInTray(game, 1, home);
    EXPECT_FALSE(game.rules.isDragging);
    EXPECT_EQ(game.rules.selectedMiniBlock, kNoSlot);
    for (const BoardCell& cell : game.rules.board) EXPECT_EQ(cell.value, 0);
    // The next touch picks a piece up again.
    director().injectTouchBegan(finger);
    frames(3);
    EXPECT_TRUE(game.rules.isDragging);
    director().injectTouchEnded(finger);
}

// The host reports the banner's top at 200 of 1136 dp, so 200 design units.
class BannerFloorTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        savedHeight_ = PelvonUtility::screenHeightDp;
        PelvonUtility::screenHeightDp = 1136;
        LocalHost::registerMethod(AdManager::kFrameworkClass, "GetBannerMaxY", "()I",
                                  [](const HostArgs&) { return HostResult{200}; });
    }
    void TearDown() override {
        PelvonUtility::screenHeightDp = savedHeight_;
        GameSceneTest::TearDown();
    }
    int savedHeight_ = 0;
};

TEST_F(BannerFloorTest, DraggedPieceStopsAtTheBannerTop) {
    MainGame& game = showNewGame();
    ASSERT_EQ(AdManager::GetInstance()->GetBannerMaxY(), 200);
    putPiece(game, 0, kSquare2);
    frames(1);
    const engine::Vec2 start = slotCentre(game, 0);
    director().injectTouchBegan(start);
    frames(7);
    const auto& node = game.miniBlockNodes[0];

    // Far below the banner's top: held at it, while x still follows the finger.
    const float x0 = node->position().x;
    director().injectTouchMoved(start + engine::Vec2{30, -600});
    EXPECT_FLOAT_EQ(node->position().y, 200.0f);
    EXPECT_FLOAT_EQ(node->position().x, x0 + 30);

    // Above it, the piece moves freely again by the finger's movement.
    director().injectTouchMoved(start + engine::Vec2{30, 200});
    EXPECT_FLOAT_EQ(node->position().y, 200.0f + 800.0f);
}

}  // namespace
