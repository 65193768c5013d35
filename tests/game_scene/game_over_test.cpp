// The end of a lost game: timing of the darkening, the message, the interstitial and the
// game-over layer; what still reacts afterwards.
#include <ads/ad_manager.h>
#include <engine/director.h>
#include <engine/disk_writer.h>
#include <engine/input.h>
#include <engine/store.h>
#include <host/local_host.h>

#include "game/main_game_ui.h"
#include "game_scene_fixture.h"
#include "score/score.h"
#include "stats/stats_helper.h"

namespace {

constexpr int kSquare3 = 18;

class GameOverTest : public GameSceneTest {
protected:
    // Every cell but the diagonal is filled: no line is full, and no 3x3 square fits anywhere.
    // A tap beside the tray ends the move and with it the game.
    MainGame& loseByTap() {
        MainGame& game = boardWithoutRoom();
        engine::director().injectTap({20, 1000});
        return game;
    }
    MainGame& boardWithoutRoom() {
        MainGame& game = showNewGame();
        for (int r = 0; r < kBoardSize; ++r)
            for (int c = 0; c < kBoardSize; ++c) game.rules.cell(r, c).value = r == c ? 0 : 1;
        for (int slot = 0; slot < kTraySlots; ++slot) putPiece(game, slot, kSquare3);
        engine::store().setBool(kKeySaveGameData, true);
        frames(1);
        clearSounds();
        return game;
    }
    static bool loseShown(MainGame& game) {
        return game.gameOverLayer() && game.gameOverLayer()->isVisible();
    }
};

TEST_F(GameOverTest, GameOverLayerAppearsAfterTheFullSequence) {
    MainGame& game = loseByTap();
    ASSERT_EQ(game.rules.gameState, kGameLost);
    ASSERT_TRUE(game.gameOverLayer());
    EXPECT_FALSE(game.gameOverLayer()->isVisible());
    EXPECT_EQ(count(played(), "win.wav"), 1);
    EXPECT_FALSE(engine::store().getBool(kKeySaveGameData, true));

    const float w = engine::director().designSize().width;
    const float h = engine::director().designSize().height;
    // 0.2 s still, then 0.3 s of darkening while the message slides to the centre.
    frames(11);
    EXPECT_EQ(game.overlay->opacity(), 0);
    EXPECT_FLOAT_EQ(game.noMoreMovesImage->position().x, 1.5f * w);
    frames(20);
    EXPECT_EQ(game.overlay->opacity(), 180);
    EXPECT_NEAR(game.noMoreMovesImage->position().x, 0.5f * w, 0.01);
    EXPECT_NEAR(game.noMoreMovesImage->position().y, 0.5f * h, 0.01);
    // No interstitial is loaded: 1.7 s later the last second starts; the layer shows at 3.2 s.
    frames(190 - 31);
    EXPECT_FALSE(loseShown(game));
    frames(4);
    EXPECT_TRUE(loseShown(game));
    // The message leaves and the board lightens again.
    frames(40);
    EXPECT_EQ(game.overlay->opacity(), 0);
    EXPECT_NEAR(game.noMoreMovesImage->position().x, 1.5f * w, 0.01);
}

TEST_F(GameOverTest, TheLosingFrameReplacesTheStoreOnceAndLeavesTheDiskToTheWriterThread) {
    MainGame& game = boardWithoutRoom();
    Score::getInstance()->increaseCurrentScore(1234);
    const std::uint64_t before = engine::store().replaceCount();
    const engine::DiskWork mainBefore = engine::diskWorkOnThisThread();
    engine::director().injectTap({20, 1000});
    frames(1);
    ASSERT_EQ(game.rules.gameState, kGameLost);
    // The store's flushes and the history's write are queued: the main thread syncs nothing.
    EXPECT_EQ(engine::diskWorkOnThisThread().replaces - mainBefore.replaces, 0u);
    EXPECT_EQ(engine::diskWorkOnThisThread().fsyncs - mainBefore.fsyncs, 0u);
    engine::finishWrites();
    EXPECT_EQ(engine::store().replaceCount() - before, 1u);
    // What the writer thread wrote is what the next start reads.
    fresh_.restart();
    EXPECT_FALSE(engine::store().getBool(kKeySaveGameData, true));
    EXPECT_TRUE(engine::store().getBool(kKeySubscribeOver1000, false));
    StatsHelper::resetInstanceForTesting();
    StatsHelper::getInstance()->loadData();
    EXPECT_EQ(StatsHelper::getInstance()->historyTotal(), 1234);
}

TEST_F(GameOverTest, LoadedInterstitialHoldsTheLayerUntilItCloses) {
    LocalHost::registerMethod(AdManager::kFrameworkClass, "IsInterstitialLoaded", "()Z",
                              [](const HostArgs&) { return HostResult{true}; });
    LocalHost::registerRecorder(AdManager::kFrameworkClass, "ShowInterstitial", "()V");
    MainGame& game = loseByTap();
    frames(130);  // 0.2 + 0.3 + 1.7 s
    EXPECT_TRUE(LocalHost::calls(AdManager::kFrameworkClass, "ShowInterstitial").empty());
    frames(4);
    EXPECT_EQ(LocalHost::calls(AdManager::kFrameworkClass, "ShowInterstitial").size(), 1u);
    frames(3 * 60);
    EXPECT_FALSE(loseShown(game));

    AdManager::GetInstance()->OnInterstitialClosed("unit", "adapter");
    frames(2);  // the close report reaches the main thread
    frames(55);
    EXPECT_FALSE(loseShown(game));
    frames(10);
    EXPECT_TRUE(loseShown(game));
}

TEST_F(GameOverTest, TouchesAndTheBackKeyDoNothingOnceLost) {
    MainGame& game = loseByTap();
    frames(10);
    engine::director().injectKeyReleased(engine::keys::kBack);
    frames(40);
    EXPECT_FALSE(game.pauseLayer->isShown);
    EXPECT_FALSE(game.isPauseMenuShown);
    EXPECT_EQ(count(played(), "button_selected.wav"), 0);

    const auto& piece = game.miniBlockNodes[0];
    const engine::Vec2 before = piece->position();
    engine::director().injectTouchBegan(slotCentre(game, 0));
    frames(10);
    EXPECT_FALSE(game.rules.isDragging);
    EXPECT_EQ(piece->position(), before);
    EXPECT_FLOAT_EQ(piece->scale(), 1.0f);
    engine::director().injectTouchEnded(slotCentre(game, 0));
    // The pause button is ignored too.
    game.onPause(nullptr);
    EXPECT_FALSE(game.pauseLayer->isShown);
}

}  // namespace
