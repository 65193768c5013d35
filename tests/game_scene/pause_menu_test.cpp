// The pause menu: its opening and closing guards, the back key, home and replay.
#include <ads/ad_manager.h>
#include <blockgame/build_settings.h>
#include <engine/director.h>
#include <engine/input.h>
#include <engine/store.h>
#include <host/local_host.h>

#include "game/main_game_ui.h"
#include "game_scene_fixture.h"
#include "score/score.h"
#include "stats/local_leaderboard.h"
#include "storage/rncryptor_helper.h"
#include "temp_dir.h"

namespace {

using PauseMenuTest = GameSceneTest;

engine::Director& director() {
    return engine::director();
}

TEST_F(PauseMenuTest, PauseButtonOpensTheMenuAndStandsTheGameStill) {
    MainGame& game = showNewGame();
    frames(30);
    MainGameUI& menu = *game.pauseLayer;
    const float h = director().designSize().height;
    const float hiddenHome = menu.homeButton->position().y;

    // A real tap on the pause button.
    const engine::Vec2 pause = game.pauseButton->convertToWorldSpace(
        {game.pauseButton->contentSize().width / 2, game.pauseButton->contentSize().height / 2});
    director().injectTap(pause);
    EXPECT_TRUE(menu.isShown);
    EXPECT_TRUE(game.isPauseMenuShown);
    EXPECT_TRUE(game.isPaused());
    EXPECT_FALSE(game.gameMenu->isEnabled());
    EXPECT_EQ(played(), std::vector<std::string>{"button_selected.wav"});

    seconds(0.6f);
    EXPECT_EQ(menu.dimLayer->opacity(), kPauseDim);
    EXPECT_NEAR(menu.homeButton->position().y, hiddenHome + h / 2 + 300, 0.01);
    EXPECT_FALSE(menu.isAnimating);

    // Paused, the layer hears no touches: a piece cannot be picked up.
    director().injectTouchBegan(slotCentre(game, 0));
    director().injectTouchEnded(slotCentre(game, 0));
    EXPECT_FALSE(game.rules.isDragging);
    EXPECT_EQ(count(played(), "blockchoose2.wav"), 0);
}

TEST_F(PauseMenuTest, ResumeIsIgnoredUntilTheButtonsHaveSettled) {
    MainGame& game = showNewGame();
    game.onPause(nullptr);
    MainGameUI& menu = *game.pauseLayer;
    frames(29);  // not quite 0.5 s
    menu.onResume(nullptr);
    EXPECT_TRUE(menu.isShown);
    EXPECT_TRUE(game.isPaused());
    frames(2);
    menu.onResume(nullptr);
    EXPECT_FALSE(menu.isShown);
    EXPECT_FALSE(game.isPaused());
    EXPECT_EQ(count(played(), "button_selected.wav"), 2);
}

TEST_F(PauseMenuTest, GameButtonsReactAgainOnlyWhenTheMenuHasClosed) {
    MainGame& game = showNewGame();
    game.onPause(nullptr);
    MainGameUI& menu = *game.pauseLayer;
    seconds(0.6f);
    menu.onResume(nullptr);
    // 0.2 s stagger + 0.25 s slide + 0.15 s: the game takes its buttons back 0.6 s later.
    frames(35);
    EXPECT_TRUE(game.isPauseMenuShown);
    EXPECT_FALSE(game.gameMenu->isEnabled());
    game.onPause(nullptr);
    EXPECT_FALSE(menu.isShown);
    frames(2);
    EXPECT_FALSE(game.isPauseMenuShown);
    EXPECT_TRUE(game.gameMenu->isEnabled());
    EXPECT_FALSE(menu.isAnimating);
    EXPECT_EQ(menu.dimLayer->opacity(), 0);
    game.onPause(nullptr);
    EXPECT_TRUE(menu.isShown);
}

TEST_F(PauseMenuTest, BackKeyDuringTheFadeInOpensNoSecondMenuAndLaterCloses) {
    MainGame& game = showNewGame();
    MainGameUI& menu = *game.pauseLayer;
    director().injectKeyReleased(engine::keys::kBack);
    EXPECT_TRUE(menu.isShown);
    frames(5);
    // Mid-fade: neither the game (paused) nor the menu (fading) reacts.
    director().injectKeyReleased(engine::keys::kBack);
    EXPECT_TRUE(menu.isShown);
    EXPECT_EQ(count(played(), "button_selected.wav"), 1);
    seconds(0.6f);
    director().injectKeyReleased(engine::keys::kBack);
    EXPECT_FALSE(menu.isShown);
    EXPECT_FALSE(game.isPaused());
    EXPECT_EQ(count(played(), "button_selected.wav"), 2);
    // Closing: the back key must not reopen it until the fade is over.
    frames(3);
    director().injectKeyReleased(engine::keys::kBack);
    EXPECT_FALSE(menu.isShown);
    seconds(0.7f);
    director().injectKeyReleased(engine::keys::kBack);
    EXPECT_TRUE(menu.isShown);
}

TEST_F(PauseMenuTest, PauseAndBackKeyAreIgnoredWhileDragging) {
    MainGame& game = showNewGame();
    frames(30);
    director().injectTouchBegan(slotCentre(game, 1));
    ASSERT_TRUE(game.rules.isDragging);
    game.onPause(nullptr);
    director().injectKeyReleased(engine::keys::kBack);
    EXPECT_FALSE(game.pauseLayer->isShown);
    EXPECT_FALSE(game.isPaused());
    director().injectTouchEnded(slotCentre(game, 1));
}

TEST_F(PauseMenuTest, RankButtonClicksDuringTheSlideButOpensTheBoardOnlyWhenStill) {
    LocalHost::registerMethod("com/pelvon/utility/Network", "isInternetConnectionEnableJNI", "()Z",
                              [](const HostArgs&) { return HostResult{true}; });
    LocalHost::registerMethod(AdManager::kFrameworkClass, "isSignedIn", "()Z",
                              [](const HostArgs&) { return HostResult{true}; });
    LocalHost::registerRecorder(AdManager::kFrameworkClass, "showLeaderboard",
                                "(Ljava/lang/String;)V");
    MainGame& game = showNewGame();
    game.onPause(nullptr);
    clearSounds();
    frames(10);
    game.pauseLayer->onLeaderboard(nullptr);
    EXPECT_EQ(played(), std::vector<std::string>{"button_selected.wav"});
    EXPECT_TRUE(LocalHost::calls(AdManager::kFrameworkClass, "showLeaderboard").empty());

    seconds(0.5f);
    game.pauseLayer->onLeaderboard(nullptr);
    EXPECT_EQ(count(played(), "button_selected.wav"), 2);
    EXPECT_EQ(LocalHost::calls(AdManager::kFrameworkClass, "showLeaderboard").size(), 1u);
}

// Where the host has no game services the rank button shows the local board, with the running
// game at the place it would take; the back key closes the card only.
TEST_F(PauseMenuTest, WithALocalBoardRankShowsItWithTheRunningGameHighlighted) {
    LocalHost::registerRecorder(AdManager::kFrameworkClass, "showLeaderboard",
                                "(Ljava/lang/String;)V");
    test_support::TempDir dir;
    stats::LocalLeaderboard::open(dir / stats::kLeaderboardFileName);
    struct Closer {
        ~Closer() { stats::LocalLeaderboard::close(); }
    } closer;
    for (int score : {500, 300, 100}) stats::LocalLeaderboard::active()->record(score, 1000);
    MainGame& game = showNewGame();
    Score::getInstance()->increaseCurrentScore(300);
    game.onPause(nullptr);
    seconds(0.6f);
    game.pauseLayer->onLeaderboard(nullptr);
    auto card = game.pauseLayer->leaderboardCard();
    ASSERT_NE(card, nullptr);
    std::vector<std::string> rows;
    std::string current;
    for (const auto& panel : card->children()) {
        for (const auto& child : panel->children()) {
            auto* label = dynamic_cast<engine::Label*>(child.get());
            if (!label || (child->name() != "row" && child->name() != "currentRow")) continue;
            rows.push_back(label->string());
            if (child->name() == "currentRow") current = label->string();
        }
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"1.  500   1970-01-01", "2.  300   1970-01-01",
                                              "3.  300   this game", "4.  100   1970-01-01"}));
    EXPECT_EQ(current, "3.  300   this game");
    EXPECT_TRUE(LocalHost::calls(AdManager::kFrameworkClass, "showLeaderboard").empty());

    director().injectKeyReleased(engine::keys::kBack);
    frames(2);
    EXPECT_EQ(game.pauseLayer->leaderboardCard(), nullptr);
    EXPECT_TRUE(game.pauseLayer->isShown);
    // A finished game goes on the board.
    game.recordFinishedGame(400);
    EXPECT_EQ(stats::LocalLeaderboard::active()->entries().at(1).score, 400);
    EXPECT_EQ(stats::LocalLeaderboard(dir / stats::kLeaderboardFileName).entries().size(), 4u);
}

TEST_F(PauseMenuTest, HomeSavesTheGameAndReplayStartsAFreshOneWithoutSaving) {
    MainGame& game = showNewGame();
    game.rules.cell(0, 0).value = 1;
    game.onPause(nullptr);
    seconds(0.6f);
    game.pauseLayer->onHome(nullptr);
    EXPECT_TRUE(engine::store().getBool(kKeySaveGameData, false));
    const std::string record =
        RNCryptorHelper::getString(blockgame::settings::kSaveGameCipherKey, kKeySaveGame);
    ASSERT_GE(record.size(), 112u);
    EXPECT_EQ(record[0], '1');
    // The main menu replaces the game after its fade.
    seconds(0.6f);
    auto menuScene = director().runningScene();
    ASSERT_NE(menuScene, scene_);
    EXPECT_EQ(menuScene->childByTag(GameLayerHooks::kTag), nullptr);

    // Replay from a second game leaves the saved game alone.
    engine::store().setBool(kKeySaveGameData, false);
    MainGame& second = showNewGame();
    second.onPause(nullptr);
    seconds(0.6f);
    auto before = director().runningScene();
    second.pauseLayer->onReplay(nullptr);
    seconds(0.6f);
    auto after = director().runningScene();
    ASSERT_NE(after, before);
    EXPECT_NE(dynamic_cast<MainGame*>(after->childByTag(GameLayerHooks::kTag).get()), nullptr);
    EXPECT_FALSE(engine::store().getBool(kKeySaveGameData, false));
    EXPECT_EQ(RNCryptorHelper::getString(blockgame::settings::kSaveGameCipherKey, kKeySaveGame),
              record);
    game_ = nullptr;
}

}  // namespace
