// The main menu: layout, its four buttons, the back-key sequence and the debug panel.
#include <blockgame/build_settings.h>

#include "ads/ad_manager.h"
#include "app/banner_border_layer.h"
#include "app/loading_static_scene.h"
#include "app/menu_scene.h"
#include "app/popup_rate.h"
#include "app/splash_scene.h"
#include "app_screens_fixture.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/store.h"
#include "host/host_bridge.h"
#include "tracking/tracking_manager.h"

namespace app_test {
namespace {

class MenuTest : public AppScreenTest {
protected:
    // The recorders have to be in place before a test presses Back or SHARE, since notices() and
    // the share test read their results from the recorded calls.
    void SetUp() override {
        AppScreenTest::SetUp();
        LocalHost::registerRecorder(HostBridge::appClassPath("AppActivity"), "NotifyLeaving",
                                    "()V");
        LocalHost::registerRecorder(HostBridge::appClassPath("Share"), "showShareJNI", "(Z)V");
    }
    void showMenu() {
        scene = MenuScene::createScene();
        menu = std::dynamic_pointer_cast<MenuScene>(scene->children().at(0));
        ASSERT_NE(menu, nullptr);
        engine::director().runScene(scene);
        frames(1);
    }
    static std::size_t notices() {
        return hostCalls(HostBridge::appClassPath("AppActivity"), "NotifyLeaving");
    }
    // A debug panel is recognised by its type and its exact size of 500 x 208, as it has no
    // accessor on the menu. If the panel's size changes, this number has to change with it, or the
    // count stays at zero.
    std::size_t debugPanels() const {
        std::size_t n = 0;
        for (const auto& child : menu->children()) {
            auto panel = std::dynamic_pointer_cast<engine::ColorLayer>(child);
            n += panel && panel->contentSize() == engine::Size{500, 208} ? 1 : 0;
        }
        return n;
    }

    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<MenuScene> menu;
};

TEST_F(MenuTest, CreatingTheMenuShowsTheBannerAndNamesTheScene) {
    showMenu();
    EXPECT_EQ(hostCalls(kAds, "ShowBanner"), 1u);
    EXPECT_EQ(TrackingManager::GetInstance()->GetCurrentSceneName(), "Main_Menu");
    std::size_t strips = 0;
    for (const auto& child : menu->children())
        strips +=
            std::dynamic_pointer_cast<BannerBorderLayer>(child) && child->localZOrder() == 2000;
    EXPECT_EQ(strips, 1u);
}

// A design height and the y position at which the lower row of buttons must then stand.
struct RowCase {
    float height;
    float rowY;
};

class MenuLayoutTest : public MenuTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(MenuLayoutTest, LowerRowStandsOnTheBottomBand) {
    // The design size has to be set before showMenu(), because the expected positions depend on
    // the height in force when the menu is built.
    engine::director().setDesignSize({640, GetParam().height});
    showMenu();
    EXPECT_NEAR(menu->statisticsItem()->position().y, GetParam().rowY, 0.01);
    EXPECT_NEAR(menu->rateItem()->position().y, GetParam().rowY, 0.01);
    EXPECT_NEAR(menu->shareItem()->position().y, GetParam().rowY, 0.01);
    EXPECT_FLOAT_EQ(menu->statisticsItem()->position().x, 150);
    EXPECT_FLOAT_EQ(menu->rateItem()->position().x, 320);
    EXPECT_FLOAT_EQ(menu->shareItem()->position().x, 490);
    // PLAY is tied to the middle of the screen and the title to a share of the height: at 1136
    // they stand at 578 and 908.8, at 900 at 460 and 720.
    EXPECT_FLOAT_EQ(menu->playItem()->position().y, GetParam().height / 2 + 10);
    EXPECT_FLOAT_EQ(menu->titleButton()->position().y, 0.8f * GetParam().height);
}

// The row does not simply scale with the height: 223.64 * 900 / 1136 would be about 177, not 203.
// Two heights are therefore needed to pin the rule down.
INSTANTIATE_TEST_SUITE_P(Heights, MenuLayoutTest,
                         ::testing::Values(RowCase{1136, 223.64f}, RowCase{900, 203}));

TEST_F(MenuTest, PlayShowsTheOverlayAndStartsANewGameAfterOneToOneAndAHalfSeconds) {
    // The wait before the game is random, so several fixed seeds are tried; the trace names the
    // seed if one of them fails.
    for (std::uint32_t seed : {1u, 7u, 42u, 1234u, 99999u}) {
        SCOPED_TRACE(seed);
        engine::seedRandom(seed);
        showMenu();
        std::uint64_t builtAt = 0;
        std::shared_ptr<engine::Scene> game;
        // Notes the frame in which the game is built and keeps the scene for the comparison below.
        // It refers to this round's locals, so it is set again in each round before PLAY is
        // tapped.
        Screens::get().newGame = [&] {
            builtAt = engine::director().frameCount();
            return game = makeGameScene();
        };
        audio->clear();
        tap(*menu->playItem());
        const std::uint64_t tappedAt = engine::director().frameCount();
        EXPECT_EQ(played(), std::vector<std::string>{"button_selected.wav"});
        std::size_t overlays = 0;
        for (const auto& child : scene->children())
            overlays += std::dynamic_pointer_cast<LoadingStaticScene>(child) ? 1 : 0;
        EXPECT_EQ(overlays, 1u);

        // The longest wait is 1.5 s or 90 frames, and the check below allows two more, so by frame
        // 95 the game must exist.
        frames(95);
        ASSERT_NE(game, nullptr);
        // The wait is counted in frames, at 60 a second, and not in real time. The small margins
        // absorb rounding at the lower end and up to two frames of delay at the upper end.
        const double waited = static_cast<double>(builtAt - tappedAt) / 60.0;
        EXPECT_GE(waited, 1.0 - 1e-6);
        EXPECT_LE(waited, 1.5 + 2.0 / 60.0);
        EXPECT_EQ(engine::director().runningScene(), game) << "no transition";
        EXPECT_FALSE(engine::director().isInTransition());
        // Ends the round with a full restart of the director, so the next seed does not start from
        // a running game. The scale factor and the recording player are set again after the
        // restart, as the next round's taps and played() rely on them.
        engine::director().shutdown();
        engine::BackendOptions options;
        ASSERT_TRUE(engine::director().startBackend(options));
        engine::director().setContentScaleFactor(2);
        engine::setAudio(audio);
    }
}

TEST_F(MenuTest, EnterPressesPlayOnceButNotOverThePopup) {
    showMenu();
    int built = 0;
    Screens::get().newGame = [&] {
        ++built;
        return makeGameScene();
    };
    tap(*menu->rateItem());
    frames(20);
    engine::director().injectKeyPressed(engine::keys::kEnter);
    // Longer than the longest wait for a game, so a count of zero means that the key was ignored
    // and not merely that the game is still to come.
    frames(100);
    EXPECT_EQ(built, 0) << "the rate popup is open";
    engine::director().injectKeyReleased(engine::keys::kBack);  // closes the popup
    frames(20);
    ASSERT_FALSE(menu->isPopupOpen());

    audio->clear();
    // Two presses with no frame between them: the first starts the wait, and the second must be
    // dropped, which shows as one sound and, later, one game.
    engine::director().injectKeyPressed(engine::keys::kSpace);
    engine::director().injectKeyPressed(engine::keys::kEnter);
    EXPECT_EQ(played(), std::vector<std::string>{"button_selected.wav"});
    frames(95);
    EXPECT_EQ(built, 1);
}

TEST_F(MenuTest, PlayWithASavedGameResumesIt) {
    // This stored flag alone makes PLAY choose resumedGame over newGame; no saved board is needed
    // here. Both factories are set, so a wrong choice shows up in the counter.
    engine::store().setBool(kSaveGameDataKey, true);
    int newGames = 0;
    std::shared_ptr<engine::Scene> resumed;
    Screens::get().newGame = [&] {
        ++newGames;
        return makeGameScene();
    };
    Screens::get().resumedGame = [&] { return resumed = makeGameScene(); };
    showMenu();
    tap(*menu->playItem());
    frames(95);
    EXPECT_EQ(newGames, 0);
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ(engine::director().runningScene(), resumed);
}

TEST_F(MenuTest, PlayWithoutAGameScreenStaysOnTheMenu) {
    showMenu();
    // No screen factory is set in this test, so when the wait is over there is nothing to switch
    // to, and the menu must still be the running scene after 95 frames.
    tap(*menu->playItem());
    frames(95);
    EXPECT_EQ(engine::director().runningScene(), scene);
}

TEST_F(MenuTest, StatisticsArePushedOverTheMenu) {
    auto statistics = std::make_shared<engine::Scene>();
    Screens::get().statistics = [&] { return statistics; };
    showMenu();
    tap(*menu->statisticsItem());
    frames(1);
    EXPECT_EQ(engine::director().runningScene(), statistics);
    EXPECT_EQ(played(), std::vector<std::string>{"button_selected.wav"});
    // Popping must bring back the very same scene object, which shows that the menu was kept
    // underneath and not built anew.
    engine::director().popScene();
    frames(1);
    EXPECT_EQ(engine::director().runningScene(), scene);
}

TEST_F(MenuTest, ShareAsksTheHostToShareTheGame) {
    showMenu();
    tap(*menu->shareItem());
    const auto calls = LocalHost::calls(HostBridge::appClassPath("Share"), "showShareJNI");
    ASSERT_EQ(calls.size(), 1u);
    // The recorder's signature takes one boolean, and the menu must pass false for it.
    EXPECT_EQ(calls[0].args, HostArgs{false});
    EXPECT_EQ(played(), std::vector<std::string>{"button_selected.wav"});
}

TEST_F(MenuTest, RateOpensThePopupOnItsFeedbackForm) {
    showMenu();
    tap(*menu->rateItem());
    ASSERT_TRUE(menu->isPopupOpen());
    auto popup = menu->popup();
    ASSERT_NE(popup, nullptr);
    // The popup is a child of the menu and not a scene of its own, so the menu stays in charge of
    // the back key while the tracked scene name changes to "Feedback".
    EXPECT_EQ(popup->parent(), menu.get());
    EXPECT_EQ(popup->stage(), PopupRate::Stage::Form);
    EXPECT_EQ(TrackingManager::GetInstance()->GetCurrentSceneName(), "Feedback");
}

TEST_F(MenuTest, TwoBackPressesQuitAndOnlyTheFirstNotifies) {
    showMenu();
    engine::director().injectKeyReleased(engine::keys::kBack);
    EXPECT_EQ(notices(), 1u);
    EXPECT_FALSE(engine::director().isEnding());
    frames(120);  // the mark does not lapse
    // The first press sets the mark and sends the notice; this one, two seconds later, ends the
    // program, and the notice count must stay at 1.
    engine::director().injectKeyReleased(engine::keys::kBack);
    EXPECT_TRUE(engine::director().isEnding());
    EXPECT_EQ(notices(), 1u);
}

TEST_F(MenuTest, OtherKeysDoNotCountTowardQuitting) {
    showMenu();
    // Releases are sent because Back is also taken on its release; a handler that did not look at
    // the key code would set the exit mark here.
    engine::director().injectKeyReleased(engine::keys::kEnter);
    engine::director().injectKeyReleased(engine::keys::kSpace);
    EXPECT_EQ(notices(), 0u);
    EXPECT_FALSE(menu->isExitPending());
}

TEST_F(MenuTest, BackWithThePopupOpenClosesItWithoutCountingTowardQuitting) {
    showMenu();
    tap(*menu->rateItem());
    frames(20);
    // A weak pointer, so that the test does not keep the popup alive itself; expired() can then
    // show that the last owner has let go.
    std::weak_ptr<PopupRate> popup = menu->popup();
    engine::director().injectKeyReleased(engine::keys::kBack);
    // The menu counts the popup as closed at once, although the object may live on for some
    // frames, which is why its end is checked after 30 more.
    EXPECT_FALSE(menu->isPopupOpen());
    EXPECT_FALSE(menu->isExitPending());
    EXPECT_EQ(notices(), 0u);
    EXPECT_EQ(TrackingManager::GetInstance()->GetCurrentSceneName(), "Main_Menu");
    frames(30);
    EXPECT_TRUE(popup.expired()) << "the popup removed itself";

    // The Back that closed the popup must not have counted, so this one is a first press: it sends
    // the notice and does not quit.
    engine::director().injectKeyReleased(engine::keys::kBack);
    EXPECT_EQ(notices(), 1u);
    EXPECT_FALSE(engine::director().isEnding());
}

TEST_F(MenuTest, PopupClosedByItsOwnButtonLeavesTheBackKeyToTheMenu) {
    showMenu();
    tap(*menu->rateItem());
    frames(20);
    std::weak_ptr<PopupRate> popup = menu->popup();
    // Here the popup closes itself, without the menu's back handling. The menu has to notice this,
    // or it would spend the next Back on a popup that is gone.
    tap(*menu->popup()->closeButton());
    EXPECT_EQ(played().back(), "blockchoose.wav");
    frames(30);
    EXPECT_TRUE(popup.expired());
    EXPECT_FALSE(menu->isPopupOpen());
    EXPECT_EQ(menu->popup(), nullptr);

    engine::director().injectKeyReleased(engine::keys::kBack);
    EXPECT_EQ(notices(), 1u);
    EXPECT_FALSE(engine::director().isEnding());
}

TEST_F(MenuTest, ThirtyTitleTapsOpenTheDebugPanel) {
    showMenu();
    // One tap short of the 30 needed, so there must be no panel, no message box and no stored
    // switch yet.
    for (int i = 0; i < 29; ++i) tap(*menu->titleButton());
    EXPECT_TRUE(system->messageBoxes.empty());
    EXPECT_EQ(debugPanels(), 0u);
    EXPECT_FALSE(engine::store().getBool(kDebugRemoteConfigKey));

    tap(*menu->titleButton());
    ASSERT_EQ(system->messageBoxes.size(), 1u);
    EXPECT_EQ(system->messageBoxes[0].title, "DEMO");
    AdManager* ads = AdManager::GetInstance();
    EXPECT_EQ(system->messageBoxes[0].message,
              "Banner id: " + ads->GetBannerId() + "\nInterstial ID: " + ads->GetInterstitialId());
    EXPECT_EQ(debugPanels(), 1u);
    EXPECT_TRUE(engine::store().getBool(kDebugRemoteConfigKey));

    // The count starts over after a panel opens: the second one comes at tap 60, not at tap 31,
    // and is added beside the first.
    for (int i = 0; i < 29; ++i) tap(*menu->titleButton());
    EXPECT_EQ(debugPanels(), 1u);
    tap(*menu->titleButton());
    EXPECT_EQ(debugPanels(), 2u);
    EXPECT_EQ(system->messageBoxes.size(), 2u);
}

TEST_F(MenuTest, DebugPanelButtonTogglesTheStoredSwitch) {
    showMenu();
    for (int i = 0; i < 30; ++i) tap(*menu->titleButton());
    std::shared_ptr<engine::MenuItem> close;
    // Finds the panel by its structure: a ColorLayer whose first child is a Menu, whose first
    // child in turn is the button. Other children are skipped, and a change in that order would
    // leave `close` null.
    for (const auto& child : menu->children()) {
        auto panel = std::dynamic_pointer_cast<engine::ColorLayer>(child);
        if (!panel || panel->childCount() == 0) continue;
        auto buttons = std::dynamic_pointer_cast<engine::Menu>(panel->children()[0]);
        if (buttons) close = std::dynamic_pointer_cast<engine::MenuItem>(buttons->children()[0]);
    }
    ASSERT_NE(close, nullptr);
    // Opening the panel stored the switch as true, so the first tap turns it off and the second
    // turns it on again. The defaults are the opposite of the expected values, so a missing entry
    // fails.
    tap(*close);
    EXPECT_FALSE(engine::store().getBool(kDebugRemoteConfigKey, true));
    tap(*close);
    EXPECT_TRUE(engine::store().getBool(kDebugRemoteConfigKey, false));
}

}  // namespace
}  // namespace app_test
