// The game screen's own keys beyond playing a piece: P pauses and resumes, the pause menu and
// the tutorial from the keyboard, M switches the sound, Escape or the right button calls a
// mouse drag off, and an Escape belongs to the card on top only.
#include <engine/director.h>
#include <engine/input.h>
#include <facades/setting.h>

#include "app/menu_scene.h"
#include "app/settings_screen.h"
#include "game/instruction_layer.h"
#include "game/main_game_ui.h"
#include "game_scene_fixture.h"

namespace {

using GameKeysTest = GameSceneTest;
namespace keys = engine::keys;

void key(int code) {
    engine::director().injectKeyPressed(code);
    engine::director().injectKeyReleased(code);
}

SettingsScreen* settingsOver(const MainGameUI& menu) {
    for (const auto& child : menu.children())
        if (auto* s = dynamic_cast<SettingsScreen*>(child.get())) return s;
    return nullptr;
}

TEST_F(GameKeysTest, PPausesAndPAgainResumes) {
    MainGame& game = showNewGame();
    frames(30);
    key(keys::kP);
    EXPECT_TRUE(game.isPauseMenuShown);
    EXPECT_TRUE(game.isPaused());
    key(keys::kP);  // still sliding in: ignored, as the back key is
    EXPECT_TRUE(game.pauseLayer->isShown);
    seconds(0.6f);
    key(keys::kP);
    EXPECT_FALSE(game.pauseLayer->isShown);
    EXPECT_FALSE(game.isPaused());
    seconds(0.6f);
    EXPECT_FALSE(game.isPauseMenuShown);
    key(keys::kP);
    EXPECT_TRUE(game.isPauseMenuShown) << "and P pauses again";
}

// The focus starts on RESUME; the order is HOME, RANK, REPLAY, RESUME, HOW TO PLAY, SETTINGS.
TEST_F(GameKeysTest, PauseMenuFocusOrderAndWhatEachKeyPresses) {
    struct Case {
        std::vector<int> keys;
        const char* pressed;
    };
    const std::vector<Case> cases = {
        {{keys::kEnter}, "RESUME"},
        {{keys::kSpace}, "RESUME"},
        {{keys::kBack}, "RESUME"},
        {{keys::kP}, "RESUME"},
        {{keys::kTab, keys::kTab, keys::kEnter}, "HELP"},
        {{keys::kArrowDown, keys::kArrowDown, keys::kArrowDown, keys::kEnter}, "SETTINGS"},
        {{keys::kTab, keys::kBackTab, keys::kEnter}, "REPLAY"},
        {{keys::kTab, keys::kTab, keys::kTab, keys::kTab, keys::kEnter}, "HOME"},
    };
    for (const Case& c : cases) {
        MainGame& game = showNewGame();
        const auto gameScene = engine::director().runningScene();
        frames(2);
        game.onPause(nullptr);
        seconds(0.6f);
        for (int code : c.keys) key(code);
        frames(1);
        std::string what;
        MainGameUI& menu = *game.pauseLayer;
        if (!menu.isShown && !game.isPaused()) what = "RESUME";
        if (game.isTutorialShown) what = "HELP";
        if (settingsOver(menu)) what = "SETTINGS";
        seconds(1.0f);
        const auto now = engine::director().runningScene();
        if (now != gameScene) {
            const bool toMenu = !now->children().empty() && std::dynamic_pointer_cast<MenuScene>(
                                                                now->children().front()) != nullptr;
            what = toMenu ? "HOME" : "REPLAY";
        }
        EXPECT_EQ(what, c.pressed) << "case " << c.pressed;
    }
}

TEST_F(GameKeysTest, SettingsOverThePauseMenuKeepTheirEscape) {
    MainGame& game = showNewGame();
    game.onPause(nullptr);
    seconds(0.6f);
    MainGameUI& menu = *game.pauseLayer;
    menu.onSettings(nullptr);
    ASSERT_NE(settingsOver(menu), nullptr);
    key(keys::kEnter);  // SOUND off
    EXPECT_FALSE(Setting::getInstance()->isMusicBackgroundEnable());
    key(keys::kP);  // not the pause menu's while the settings show
    engine::director().injectKeyReleased(keys::kBack);
    frames(1);
    EXPECT_EQ(settingsOver(menu), nullptr);
    EXPECT_TRUE(menu.isShown) << "the Escape closed the settings only";
    key(keys::kEnter);  // RESUME
    EXPECT_FALSE(game.isPaused());
    EXPECT_EQ(game.soundToggle->selectedIndex(), 0u) << "the sound button shows the switch";
}

TEST_F(GameKeysTest, TutorialArrowsTurnThePagesAndEscapeClosesOnlyTheTutorial) {
    MainGame& game = showNewGame();
    game.onPause(nullptr);
    seconds(0.6f);
    game.pauseLayer->onHelp(nullptr);
    frames(1);
    InstructionLayer& tutorial = *game.tutorialLayer;
    key(keys::kArrowLeft);  // page 1 has no previous page
    EXPECT_EQ(tutorial.currentPage, 1);
    key(keys::kArrowRight);
    key(keys::kArrowRight);
    EXPECT_EQ(tutorial.currentPage, 3);
    key(keys::kArrowLeft);
    EXPECT_EQ(tutorial.currentPage, 2);
    key(keys::kEnter);  // the focus starts on the next arrow
    EXPECT_EQ(tutorial.currentPage, 3);
    for (int i = 0; i < 5; ++i) key(keys::kArrowRight);
    EXPECT_EQ(tutorial.currentPage, kInstructionPages);
    key(keys::kBack);
    EXPECT_FALSE(tutorial.isVisible());
    EXPECT_FALSE(game.isTutorialShown);
    EXPECT_TRUE(game.pauseLayer->isShown) << "the pause menu stays under the closed tutorial";
}

TEST_F(GameKeysTest, MSwitchesTheSoundAndItsButton) {
    MainGame& game = showNewGame();
    frames(2);
    ASSERT_EQ(game.soundToggle->selectedIndex(), 1u);
    key(keys::kM);
    EXPECT_FALSE(Setting::getInstance()->isMusicBackgroundEnable());
    EXPECT_EQ(game.soundToggle->selectedIndex(), 0u);
    key(keys::kM);
    EXPECT_TRUE(Setting::getInstance()->isMusicBackgroundEnable());
    EXPECT_EQ(game.soundToggle->selectedIndex(), 1u);
}

// Escape and the right button call a mouse drag off: the piece flies back as from a refused
// drop, nothing is placed, and the game is not paused. A touch the system takes away (the window
// lost) ends the same way.
TEST_F(GameKeysTest, EscapeOrTheRightButtonCallsAMouseDragOff) {
    for (const char* how : {"escape", "right button", "window lost"}) {
        MainGame& game = showNewGame();
        frames(2);
        clearSounds();
        const engine::Vec2 start = slotCentre(game, 0);
        engine::director().injectTouchBegan(start);
        frames(7);
        engine::director().injectTouchMoved(start + engine::Vec2{0, 300});
        frames(1);
        ASSERT_TRUE(game.rules.isDragging) << how;
        if (std::string(how) == "escape") {
            key(keys::kBack);
        } else {
            engine::director().cancelTouch(std::string(how) == "right button");
        }
        EXPECT_FALSE(engine::director().isTouchActive()) << how;
        EXPECT_FALSE(game.rules.isDragging) << how;
        EXPECT_FALSE(game.isPauseMenuShown) << how;
        EXPECT_EQ(count(played(), "blockwrong.wav"), 1) << how;
        engine::director().injectTouchEnded(start + engine::Vec2{0, 300});
        seconds(0.5f);
        const PointF home = game.rules.trayPosition(0);
        EXPECT_NEAR(game.miniBlockNodes[0]->position().x, home.x, 0.5) << how;
        EXPECT_NEAR(game.miniBlockNodes[0]->position().y, home.y, 0.5) << how;
        EXPECT_TRUE(game.miniBlockNodes[0]->isVisible()) << how;
    }
}

}  // namespace
