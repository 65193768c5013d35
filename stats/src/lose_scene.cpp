/*
 * Runs the game-over overlay from the loss to the next game. showLose records the result, decides
 * whether a rating offer is due, then has the parts built and animated. A replay from the button
 * or the back key passes one guard, may detour through the rate popup, and ends in backToGameplay,
 * which swaps scenes after a short wait. A touch in the bottom band makes the overlay transparent
 * until it ends or is cancelled.
 */
#include "stats/lose_scene.h"

#include <random>

#include <ads/ad_manager.h>
#include <app/loading_static_scene.h>
#include <app/screens.h>
#include <engine/actions.h>
#include <engine/director.h>
#include <engine/log.h>
#include <engine/random.h>
#include <facades/setting.h>
#include <facades/share.h>
#include <host/pelvon_utility.h>
#include <score/score.h>
#include <tracking/tracking_manager.h>

#include "lose_rate_popup.h"

namespace {

constexpr const char* kButtonSound = "button_selected.wav";
constexpr float kPeekBand = 0.3f;  // of the visible height, from the bottom
constexpr float kSceneFade = 0.5f;

}  // namespace

LoseScene::LoseScene() : engine::ColorLayer({0, 0, 0, kShade}) {
    TrackingManager::GetInstance()->SetCurrentSceneName("Game_Over");
    // Off, so the shade's partial opacity does not dim the title, buttons and cards added as
    // children.
    setCascadeOpacity(false);

    // Swallows everything so no touch reaches the board under the overlay.
    touchHandler_ = std::make_shared<engine::TouchListener>();
    touchHandler_->swallow = true;
    touchHandler_->onBegan = [this](const engine::Touch& t) { return onTouchBegan(t); };
    touchHandler_->onEnded = [this](const engine::Touch&) { stopPeeking(); };
    // A touch cut short (scene change) must not leave the overlay see-through.
    touchHandler_->onCancelled = [this](const engine::Touch&) { stopPeeking(); };
    addTouchListener(touchHandler_);
}

std::shared_ptr<LoseScene> LoseScene::make() {
    return std::make_shared<LoseScene>();
}

void LoseScene::showLose(bool newBest) {
    TrackingManager::GetInstance()->LogEvent("Game_Over");
    PelvonUtility::onGameCompleted(newBest);

    Setting* setting = Setting::getInstance();
    // All three conditions must hold, and a score of exactly 1000 does not qualify. Clearing the
    // flag uses the offer up, so a later loss needs it set again.
    if (setting->bestScorePassed && !setting->rated &&
        Score::getInstance()->getCurrentScore() > 1000) {
        setting->bestScorePassed = false;
        offerRatePopup_ = true;
    }

    newBest_ = newBest;
    // Order matters: newBest_ picks the card singlePlayInit builds, and displayScene animates the
    // parts built here.
    singlePlayInit();
    displayScene();
}

bool LoseScene::onTouchBegan(const engine::Touch& touch) {
    const float h = engine::director().designSize().height;
    if (convertToNodeSpace(touch.location).y < kPeekBand * h) {
        setCascadeOpacity(true);
        setOpacity(0);
        peeking_ = true;
    }
    // Claimed outside the band too, so the touch stays with the overlay.
    return true;
}

void LoseScene::stopPeeking() {
    if (!peeking_) return;
    setCascadeOpacity(false);
    setOpacity(kShade);
    peeking_ = false;
}

void LoseScene::onReplay() {
    if (replayStarted_) return;
    replayStarted_ = true;

    Setting::getInstance()->playEffect(kButtonSound);
    TrackingManager::GetInstance()->SetCurrentActionName("Replay");
    TrackingManager::GetInstance()->LogEvent("Replay");

    // With the popup up, its close callback continues the replay; calling backToGameplay here as
    // well would start it twice.
    if (offerRatePopup_ && stats::showRatePopup(*this, [this] { backToGameplay(); })) return;
    backToGameplay();
}

void LoseScene::backToGameplay() {
    if (keyHandler_) {
        removeKeyListener(keyHandler_);
        keyHandler_.reset();
    }
    // The guard stays set: this overlay is on its way out and a second replay (a late tap or
    // the back key before the scene changes) must not start a second game.

    LoadingStaticScene::showLoadingScene();

    std::uniform_int_distribution<int> pick(100, 150);
    // A draw of 125 waits 1.25 seconds; the range is 1 to 1.5.
    const float wait = static_cast<float>(pick(engine::randomEngine())) / 100.0f;
    runAction(engine::actions::sequence({
        engine::actions::delay(wait),
        engine::actions::call([] {
            const auto& newGame = Screens::get().newGame;
            if (!newGame) {
                engine::logf("game over: no game scene registered, cannot start a new game");
                return;
            }
            engine::director().replaceScene(newGame(), kSceneFade, engine::kBlack3);
        }),
    }));
}

void LoseScene::onShare() {
    AdManager::GetInstance()->DisableInterstitialAfterInterrupt();
    Setting::getInstance()->playEffect(kButtonSound);
    Share::shareStore();
}

void LoseScene::onImageViewTouch(engine::TouchPhase phase) {
    if (phase == engine::TouchPhase::Began) {
        Setting::getInstance()->playEffect(kButtonSound);
    } else if (phase == engine::TouchPhase::Ended) {
        Share::shareStore();
    }
}
