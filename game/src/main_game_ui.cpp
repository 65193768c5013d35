/*
 * Runs the pause menu that lies over the game: a dimming layer, sliding buttons, a swipe catcher
 * for the tutorial and a back-key listener. init() builds the nodes once with the buttons below
 * the screen, and onEnter() looks up the game in the parent node. showMenu() and hideMenu() flip
 * isShown at once, while isAnimating stays true until a timed step of slideButtons() clears it.
 * Button handlers test that flag, and the tutorial, settings and leaderboard states, before they
 * act, so a press during a slide or under another overlay has no effect beyond a possible click
 * sound.
 */
#include "game/main_game_ui.h"

#include <algorithm>

#include <ads/ad_manager.h>
#include <engine/actions.h>
#include <engine/director.h>
#include <engine/log.h>
#include <facades/leader_board.h>
#include <facades/setting.h>
#include <stats/local_leaderboard.h>
#include <tracking/tracking_manager.h>

#include "app/menu_scene.h"
#include "app/settings_screen.h"
#include "game/instruction_layer.h"
#include "game/main_game.h"
#include "local_leaderboard_card.h"
#include "score/score.h"

namespace act = engine::actions;

namespace {

constexpr float kSceneFade = 0.5f;
// Order of the buttons' stagger: home, rank, replay, resume, help.
constexpr float kStagger[5] = {0.0f, 0.05f, 0.1f, 0.15f, 0.2f};

std::shared_ptr<engine::MenuSpriteItem> makeButton(const char* normal, const char* pressed,
                                                   engine::MenuItem::Callback cb,
                                                   engine::Vec2 anchor, engine::Vec2 position) {
    auto button = engine::MenuSpriteItem::make(normal, pressed, std::move(cb));
    button->setAnchorPoint(anchor);
    button->setPosition(position);
    return button;
}

}  // namespace

MainGameUI::MainGameUI() = default;

MainGameUI::~MainGameUI() = default;

bool MainGameUI::init() {
    const engine::Size visible = engine::director().designSize();
    const float w = visible.width;

    // Starts fully transparent. Opacity 0 is also how the key and touch handlers and the focus
    // gate recognise a closed menu.
    dimLayer = std::make_shared<engine::ColorLayer>(engine::Color4{0, 0, 0, 0});
    addChild(dimLayer);

    menu = engine::Menu::make();
    menu->setPosition(0, 0);
    addChild(menu);

    // The anchor sets which edge a position refers to: home and rank stand on their bottom edge,
    // the other three hang from their top edge, so the two rows meet without knowing the picture
    // heights.
    const engine::Vec2 bottomMiddle{0.5f, 0.0f};
    const engine::Vec2 topMiddle{0.5f, 1.0f};
    homeButton = makeButton("btn_home.png", "btn_home_touched.png",
                            [this](engine::MenuItem& b) { onHome(&b); }, bottomMiddle, {0, -190});
    // Half the button's width is known only once its picture is loaded, so the x given above is
    // temporary. With w = 640 and hw = 100, home is centred at 215 and ends at 315, 5 units left
    // of the middle, and rank is centred at 425.
    const float hw = homeButton->contentSize().width / 2;
    homeButton->setPosition(w / 2 - hw - 5, -190);
    rankButton = makeButton("btn_rank.png", "btn_rank_touched.png",
                            [this](engine::MenuItem& b) { onLeaderboard(&b); }, bottomMiddle,
                            {w / 2 + hw + 5, -190});
    rankButton->setScale(0.8323f);
    replayButton = makeButton("btn_replay.png", "btn_replay_touched.png",
                              [this](engine::MenuItem& b) { onReplay(&b); }, topMiddle,
                              {w / 2 - hw - 5, -200});
    resumeButton = makeButton("btn_resume.png", "btn_resume_touched.png",
                              [this](engine::MenuItem& b) { onResume(&b); }, topMiddle,
                              {w / 2 + hw + 5, -200});
    helpButton = makeButton("btn_pause_help.png", "btn_pause_help_touched.png",
                            [this](engine::MenuItem& b) { onHelp(&b); }, topMiddle, {w / 2, -340});
    for (const auto& button : {homeButton, rankButton, replayButton, resumeButton, helpButton})
        menu->addItem(button);
    // Must follow the creation of helpButton, which becomes the parent of the settings button, and
    // precede addFocus(), which puts both in the focus ring.
    addSettingsButton();

    swipeCatcher_ = std::make_shared<engine::Node>();
    addChild(swipeCatcher_, 1);
    auto touches = std::make_shared<engine::TouchListener>();
    touches->swallow = true;
    touches->onBegan = [this](const engine::Touch& t) { return onTouchBegan(t); };
    touches->onMoved = [this](const engine::Touch& t) { onTouchMoved(t); };
    touches->onEnded = [this](const engine::Touch& t) { onTouchEnded(t); };
    swipeCatcher_->addTouchListener(touches);

    // Kept in a field so that onExit() can remove this very listener and onEnter() can add it
    // again.
    keyListener = std::make_shared<engine::KeyListener>();
    keyListener->onReleased = [this](int key) { return onKeyReleased(key); };
    addKeyListener(keyListener);
    addFocus();

    isShown = false;
    return true;
}

// init() has already added the key listener by the first entry, so the search avoids a second
// registration, which could handle one key release twice. After onExit() the listener is gone and
// is added back here.
void MainGameUI::onEnter() {
    game_ = dynamic_cast<MainGame*>(parent());
    if (!game_) engine::logLine("MainGameUI: not a child of the game layer, the menu stays inert");
    const auto& listeners = keyListeners();
    if (keyListener &&
        std::find(listeners.begin(), listeners.end(), keyListener) == listeners.end())
        addKeyListener(keyListener);
}

void MainGameUI::onExit() {
    if (keyListener) removeKeyListener(keyListener);
}

bool MainGameUI::tutorialShown() const {
    return game_ && game_->isTutorialShown;
}

// False while a fade of the dim layer is running, in either direction.
bool MainGameUI::canShowPause() const {
    return !dimLayer->hasRunningActions();
}

// Moves all five buttons by the same relative distance, so openings and closings must alternate;
// the isShown checks in showMenu() and hideMenu() see to that. With a height of 960 the distance
// is 780: home rises from -190 to 590, replay from -200 to 580, and closing takes both back to
// where they began.
void MainGameUI::slideButtons(bool up) {
    const float h = engine::director().designSize().height;
    const float distance = (h / 2 + 300) * (up ? 1.0f : -1.0f);
    const std::shared_ptr<engine::MenuSpriteItem> buttons[5] = {
        homeButton, rankButton, replayButton, resumeButton, helpButton};
    for (int i = 0; i < 5; ++i) {
        auto move = act::moveBy(kPauseSlide, {0, distance});
        // Opening overshoots the target slightly and settles back; closing first pulls the other
        // way, then leaves.
        std::vector<engine::ActionPtr> steps{act::delay(kStagger[i]),
                                             up ? act::backOut(move) : act::backIn(move)};
        const bool isResume = i == 3;
        // Help starts last, 0.2 s after home, and slides as long as the others, so the end of its
        // sequence marks the end of the whole movement.
        const bool isHelp = i == 4;
        if (up && (isResume || isHelp)) {
            // The buttons react once the slide has settled.
            steps.push_back(act::delay(kPauseButtonsReady));
            steps.push_back(act::call([this] { isAnimating = false; }));
        } else if (!up && isHelp) {
            // The game takes its touches and buttons back only when the menu is gone.
            steps.push_back(act::delay(kPauseClosed));
            steps.push_back(act::call([this] {
                isAnimating = false;
                if (game_) {
                    game_->isPauseMenuShown = false;
                    game_->enableButton();
                }
            }));
        }
        buttons[i]->runAction(act::sequence(std::move(steps)));
    }
}

// A repeated call returns at once, since a second relative slide would carry the buttons too far.
// isPauseMenuShown is set immediately here but cleared only by the last step of the closing slide,
// so the game counts as paused until the menu has left.
void MainGameUI::showMenu() {
    if (isShown) return;
    if (game_) game_->disableButton();
    isShown = true;
    if (game_) game_->isPauseMenuShown = true;
    TrackingManager::GetInstance()->SetCurrentSceneName("Pause");
    isAnimating = true;
    dimLayer->runAction(act::fadeTo(kPauseSlide, kPauseDim));
    slideButtons(true);
}

// Does not resume the game itself: onResume() and onKeyReleased() call resumeGame() first. The
// game's own button is enabled later, by the last step of the slide.
void MainGameUI::hideMenu() {
    if (!isShown) return;
    isShown = false;
    isAnimating = true;
    dimLayer->runAction(act::fadeTo(kPauseSlide, 0));
    slideButtons(false);
    TrackingManager::GetInstance()->SetCurrentSceneName("Gameplay");
}

void MainGameUI::onResume(engine::MenuItem*) {
    if (isAnimating || tutorialShown()) return;
    Setting::getInstance()->playEffect("button_selected.wav");
    if (game_) game_->resumeGame();
    hideMenu();
}

void MainGameUI::onHome(engine::MenuItem*) {
    if (isAnimating || tutorialShown()) return;
    Setting::getInstance()->playEffect("button_selected.wav");
    TrackingManager::GetInstance()->SetCurrentActionName("Home");
    // Saved before the menu scene is requested, so the record is written whether or not that scene
    // can be made.
    if (game_) game_->saveGameData();
    if (auto scene = MenuScene::createScene()) {
        engine::director().replaceScene(scene, kSceneFade, engine::kBlack3);
    } else {
        engine::logLine("MainGameUI: the main menu is not available, staying in the game");
    }
    // saveGameData() has stored the score already; this call also covers a menu that has no game.
    Score::getInstance()->saveScore();
    AdManager::GetInstance()->ShowInterstitial([] {});
}

void MainGameUI::onReplay(engine::MenuItem*) {
    if (isAnimating || tutorialShown()) return;
    // The score is stored before the new scene is created, because starting a new game resets the
    // running score. The board is given up, so saveGameData() is not called.
    Score::getInstance()->saveScore();
    TrackingManager::GetInstance()->SetCurrentActionName("Restart");
    Setting::getInstance()->playEffect("button_selected.wav");
    engine::director().replaceScene(MainGame::createScene(), kSceneFade, engine::kBlack3);
    AdManager::GetInstance()->ShowInterstitial([] {});
}

void MainGameUI::onLeaderboard(engine::MenuItem*) {
    // The click sounds even while the buttons slide.
    Setting::getInstance()->playEffect("button_selected.wav");
    // Testing for an open card or settings screen keeps a second press from stacking another one
    // on top.
    if (isAnimating || tutorialShown() || leaderboardShown() || settingsOpen_) return;
    // Without game services the board of this data folder stands in; nobody leaves the game.
    if (const stats::LocalLeaderboard* board = stats::LocalLeaderboard::active()) {
        const int current = Score::getInstance()->getCurrentScore();
        leaderboardCard_ =
            LocalLeaderboardCard::make(LocalLeaderboardCard::rowsFor(*board, current));
        addChild(leaderboardCard_, 10);
        return;
    }
    AdManager::GetInstance()->DisableInterstitialAfterInterrupt();
    LeaderBoard::showLeaderBoard();
}

// onLeaderboard() replaces the pointer but closing a card does not clear it here, so a card that
// is still held may already be closed.
bool MainGameUI::leaderboardShown() const {
    return leaderboardCard_ && !leaderboardCard_->closed();
}

std::shared_ptr<engine::Node> MainGameUI::leaderboardCard() const {
    return leaderboardShown() ? leaderboardCard_ : nullptr;
}

void MainGameUI::onSettings(engine::MenuItem*) {
    if (isAnimating || tutorialShown() || settingsOpen_ || leaderboardShown()) return;
    Setting::getInstance()->playEffect("button_selected.wav");
    // Set before open(), so that the closing callback has the last word whenever it comes.
    settingsOpen_ = true;
    SettingsScreen::open(*this, [this] { settingsOpen_ = false; });
}

void MainGameUI::onHelp(engine::MenuItem*) {
    if (isAnimating || tutorialShown() || !game_) return;
    // From here on tutorialShown() blocks the menu's buttons and lets the swipe handlers work.
    game_->isTutorialShown = true;
    game_->onInstruction(nullptr);
}

// Returns true when the key was used. The focus ring sends its own back action and the P key
// through here as kBack, so they follow the same rules as the back key.
bool MainGameUI::onKeyReleased(int keyCode) {
    if (keyCode != engine::keys::kBack) return false;
    // The back key closes the leaderboard card only; the menu stays.
    if (leaderboardShown()) {
        leaderboardCard_->close();
        return true;
    }
    // Opacity 0 means there is no menu to close. While something is moving, closing now would
    // start a second slide on top of the first.
    if (dimLayer->opacity() == 0 || !isVisibleInTree() || dimLayer->hasRunningActions() ||
        isAnimating || tutorialShown() || settingsOpen_)
        return false;
    Setting::getInstance()->playEffect("button_selected.wav");
    if (game_) game_->resumeGame();
    hideMenu();
    return true;
}

// Claims a touch only while the tutorial is open over the dimmed menu; otherwise it returns false
// and the swipe is not followed.
bool MainGameUI::onTouchBegan(const engine::Touch& touch) {
    if (dimLayer->opacity() == 0 || !tutorialShown()) return false;
    swipeStart = {touch.location.x, touch.location.y};
    return true;
}

void MainGameUI::onTouchMoved(const engine::Touch&) {}

// Compares only the x of the start and the end, with no minimum distance. From a start at 300,
// ending at 250 goes to the next page, 350 to the previous one, and exactly 300 does nothing. The
// state is tested again because the tutorial may have closed during the touch.
void MainGameUI::onTouchEnded(const engine::Touch& touch) {
    if (!tutorialShown() || !game_ || !game_->tutorialLayer) return;
    if (touch.location.x < swipeStart.x) {
        game_->tutorialLayer->onNext(nullptr);
    } else if (touch.location.x > swipeStart.x) {
        game_->tutorialLayer->onPrevious(nullptr);
    }
}
