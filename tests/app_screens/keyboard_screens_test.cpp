// The menu, the settings screen, the rate popup and the key help card from the keyboard: which
// keys press what, what is stored, and which screen an Escape belongs to.
#include "ads/ad_manager.h"
#include "app/key_help_card.h"
#include "app/menu_scene.h"
#include "app/popup_rate.h"
#include "app/settings_screen.h"
#include "app_screens_fixture.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/store.h"
#include "facades/setting.h"
#include "host/host_bridge.h"

namespace app_test {
namespace {

namespace keys = engine::keys;

// Sends the press and the release in one go, with no frame between them. Both halves matter: in
// these suites Enter and Space act on the press alone, while Escape (kBack) is taken on the
// release.
void key(int code) {
    engine::director().injectKeyPressed(code);
    engine::director().injectKeyReleased(code);
}

class KeyboardScreensTest : public AppScreenTest {
protected:
    // The base set-up comes first because it makes the fresh state that the recorders and screen
    // entries below are put into. The two recorders let hostCalls() count the leaving notice and
    // the share request.
    void SetUp() override {
        AppScreenTest::SetUp();
        LocalHost::registerRecorder(HostBridge::appClassPath("AppActivity"), "NotifyLeaving",
                                    "()V");
        LocalHost::registerRecorder(HostBridge::appClassPath("Share"), "showShareJNI", "(Z)V");
        registerStandInScreens();
        // registerStandInScreens() fills every entry, so it has to run before the two assignments
        // below; the other way round it would replace them and nothing would be written to
        // `pressed`.
        Screens::get().newGame = [this] {
            pressed.push_back("PLAY");
            return makeGameScene();
        };
        Screens::get().statistics = [this] {
            pressed.push_back("STATS");
            return std::make_shared<engine::Scene>();
        };
        KeyHelpCard::install();
    }
    // Builds a new menu and makes it the running scene. The MenuScene layer is expected as the
    // first child of the scene that createScene() returns, so another child added before it would
    // make the cast give null and the assertion fail.
    void showMenu() {
        scene = MenuScene::createScene();
        menu = std::dynamic_pointer_cast<MenuScene>(scene->children().at(0));
        ASSERT_NE(menu, nullptr);
        engine::director().runScene(scene);
        frames(1);
    }
    // Searches the menu's children afresh on each call, so a null result means that the settings
    // screen is closed. The pointer is not owning: fetch it again after anything that may close
    // the screen.
    SettingsScreen* settings() const {
        for (const auto& child : menu->children())
            if (auto* s = dynamic_cast<SettingsScreen*>(child.get())) return s;
        return nullptr;
    }
    // Counts the leaving notices sent to the host. A count of zero after an Escape shows that the
    // menu did not take the key as its own first back press.
    static std::size_t notices() {
        return hostCalls(HostBridge::appClassPath("AppActivity"), "NotifyLeaving");
    }

    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<MenuScene> menu;
    // What the buttons led to. The factories in SetUp() add PLAY and STATS by themselves; the
    // first test adds the other names after looking at the menu and the host calls.
    std::vector<std::string> pressed;
};

TEST_F(KeyboardScreensTest, MenuFocusOrderAndWhatEnterOrSpacePresses) {
    struct Case {
        std::vector<int> keys;
        const char* pressed;
    };
    // Together the cases fix the ring as PLAY, SETTINGS, STATS, RATE, SHARE. The first Tab lands
    // on PLAY, so two Tabs reach SETTINGS and four steps down reach RATE; a back Tab from PLAY
    // wraps round to SHARE. With no focus yet, Enter and Space both play.
    const std::vector<Case> cases = {
        {{keys::kEnter}, "PLAY"},
        {{keys::kSpace}, "PLAY"},
        {{keys::kTab, keys::kTab, keys::kEnter}, "SETTINGS"},
        {{keys::kTab, keys::kTab, keys::kTab, keys::kEnter}, "STATS"},
        {{keys::kArrowDown, keys::kArrowDown, keys::kArrowDown, keys::kArrowDown, keys::kEnter},
         "RATE"},
        {{keys::kTab, keys::kBackTab, keys::kEnter}, "SHARE"},
    };
    for (const Case& c : cases) {
        pressed.clear();
        showMenu();
        for (int code : c.keys) key(code);
        // PLAY builds its game after a random wait of up to 1.5 s, which is 90 frames at 60 a
        // second, so 100 frames are enough for it to show up in `pressed`.
        frames(100);
        // These three buttons have no factory that reports them, so their effect is read from the
        // menu's state and from the recorded host call.
        if (menu->isSettingsOpen()) pressed.push_back("SETTINGS");
        if (menu->isPopupOpen()) pressed.push_back("RATE");
        if (hostCalls(HostBridge::appClassPath("Share"), "showShareJNI") > 0)
            pressed.push_back("SHARE");
        // Comparing the whole list also catches a key that sets off two buttons or the same one
        // twice.
        EXPECT_EQ(pressed, std::vector<std::string>{c.pressed}) << "case ending " << c.pressed;
        // The share count lives in the host, not in the menu, so without this a share in one case
        // would be counted again in the cases after it.
        LocalHost::clearCalls();
    }
}

TEST_F(KeyboardScreensTest, SettingsFromTheKeysAreStoredAtOnceAndEscapeClosesOnlyThem) {
    showMenu();
    key(keys::kTab);
    key(keys::kTab);
    key(keys::kEnter);
    ASSERT_NE(settings(), nullptr);
    EXPECT_EQ(settings()->rowText(SettingsScreen::Sound), "SOUND: ON");
    // The focus starts on SOUND; each row is one Tab further.
    key(keys::kEnter);  // sound off
    key(keys::kTab);
    key(keys::kSpace);  // effects off
    key(keys::kTab);
    key(keys::kEnter);  // landing preview off
    key(keys::kTab);
    key(keys::kEnter);  // theme 1
    // The defaults passed here are the opposite of what is expected (true for a switch that must
    // be off, 0 for a theme that must be 1), so a value that was not stored fails the test instead
    // of passing by its default.
    auto& store = engine::store();
    EXPECT_FALSE(store.getBool("key_setting_music_background", true));
    EXPECT_FALSE(store.getBool("key_setting_sound_effect", true));
    EXPECT_EQ(store.getInt("key_setting_theme_type", 0), 1);
    EXPECT_FALSE(Setting::getInstance()->isLandingPreviewEnable());
    EXPECT_EQ(settings()->rowText(SettingsScreen::Theme), "THEME: COLOURS");
    EXPECT_EQ(settings()->rowLabel(SettingsScreen::Sound)->string(), "SOUND: OFF");

    // Keys the settings screen does not use stop there: the menu below does not play.
    key(keys::kP);
    engine::director().injectKeyReleased(keys::kBack);
    frames(2);
    EXPECT_EQ(settings(), nullptr);
    EXPECT_FALSE(menu->isSettingsOpen());
    EXPECT_FALSE(menu->isExitPending()) << "the Escape was the settings screen's";
    EXPECT_EQ(notices(), 0u);

    // What was stored is what a new start reads, and what the screen shows when opened again.
    Setting::resetInstanceForTesting();
    EXPECT_FALSE(Setting::getInstance()->isMusicBackgroundEnable());
    EXPECT_FALSE(Setting::getInstance()->isSoundEffectEnable());
    EXPECT_EQ(Setting::getInstance()->getThemeType(), 1);
    // The second visit uses taps, so the keys and the touches are both shown to lead to the same
    // rows.
    tap(*menu->settingsItem());
    ASSERT_NE(settings(), nullptr);
    EXPECT_EQ(settings()->rowLabel(SettingsScreen::Effects)->string(), "EFFECTS: OFF");
    // The theme was stored as 1, so one more press brings it back to 0. The default of 1 below
    // again makes a missing value fail.
    settings()->press(SettingsScreen::Theme);
    EXPECT_EQ(engine::store().getInt("key_setting_theme_type", 1), 0);
    tap(*settings()->row(SettingsScreen::Back));
    frames(1);
    EXPECT_EQ(settings(), nullptr);
}

TEST_F(KeyboardScreensTest, KeyHelpOpensOnF1OrQuestionAndItsEscapeIsNotTheMenusBack) {
    showMenu();
    // Either key both opens and closes the card. key() includes the release, so the card has to
    // act on one half of the stroke; acting on both would close it as soon as it opened.
    for (int open : {keys::kF1, keys::kQuestion}) {
        key(open);
        ASSERT_NE(KeyHelpCard::shown(), nullptr) << "the release of the opening key keeps it";
        key(keys::kTab);  // the menu below hears nothing
        EXPECT_FALSE(menu->focusRing()->isRingShown());
        key(open);
        EXPECT_EQ(KeyHelpCard::shown(), nullptr);
    }
    key(keys::kF1);
    key(keys::kBack);
    frames(2);
    EXPECT_EQ(KeyHelpCard::shown(), nullptr);
    EXPECT_FALSE(menu->isExitPending()) << "the Escape was the card's";
    EXPECT_EQ(notices(), 0u);
    key(keys::kF1);
    key(keys::kEnter);
    // The wait is needed for the check on `pressed`: had the Enter reached PLAY, the game would be
    // built up to 90 frames later, and an immediate check would miss it.
    frames(100);
    EXPECT_EQ(KeyHelpCard::shown(), nullptr);
    EXPECT_TRUE(pressed.empty()) << "the Enter was the card's, not PLAY's";
    // Readable in the smallest window (288 x 512 shows the design height of 1136 at 0.45).
    EXPECT_GE(KeyHelpCard::kFontSize * 512.0f / engine::director().designSize().height, 14.0f);
}

TEST_F(KeyboardScreensTest, MSwitchesTheSoundOnAnyScreenThroughTheStoredSwitch) {
    showMenu();
    // The first M turns the sound off and the second turns it on again. Both the Setting object
    // and the store are checked after the first, since a change in memory alone would be lost at
    // the next start.
    key(keys::kM);
    EXPECT_FALSE(Setting::getInstance()->isMusicBackgroundEnable());
    EXPECT_FALSE(engine::store().getBool("key_setting_music_background", true));
    key(keys::kM);
    EXPECT_TRUE(engine::store().getBool("key_setting_music_background", false));
}

TEST_F(KeyboardScreensTest, TabGoesBetweenTheFeedbackFormsBoxesAndEscapeClosesTheMenusPopup) {
    showMenu();
    tap(*menu->rateItem());
    frames(30);
    std::shared_ptr<PopupRate> popup = menu->popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->stage(), PopupRate::Stage::Form);
    // The ring of the form runs from the email box to the feedback box to the send button. Leaving
    // a box has to take its typing focus away, which is why the old box is checked along with the
    // new one.
    key(keys::kTab);
    EXPECT_TRUE(popup->emailBox()->isFocused()) << "the first field takes the typing";
    key(keys::kTab);
    EXPECT_FALSE(popup->emailBox()->isFocused());
    EXPECT_TRUE(popup->feedbackBox()->isFocused());
    key(keys::kTab);
    EXPECT_FALSE(popup->feedbackBox()->isFocused());
    EXPECT_EQ(popup->focusRing()->focusedNode(), popup->sendButton().get());
    key(keys::kBackTab);
    EXPECT_TRUE(popup->feedbackBox()->isFocused());
    // One release must close the popup and stop there; if it also reached the menu's own back
    // handling, the exit mark would be set.
    engine::director().injectKeyReleased(keys::kBack);
    EXPECT_FALSE(menu->isPopupOpen());
    EXPECT_FALSE(menu->isExitPending());
}

}  // namespace
}  // namespace app_test
