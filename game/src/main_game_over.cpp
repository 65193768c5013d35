// The end of a lost game: the board darkens, the message slides in, an interstitial may show,
// then the game-over layer takes over.
#include <ads/ad_manager.h>
#include <engine/actions.h>
#include <engine/director.h>
#include <facades/setting.h>

#include "game/main_game.h"
#include "score/score.h"
#include "screen_parts.h"
#include "stats/lose_scene.h"

namespace act = engine::actions;

void MainGame::startGameOver() {
    const engine::Size visible = engine::director().designSize();
    currentScoreLabel->setString(scoreText(Score::getInstance()->getCurrentScore()));
    Setting::getInstance()->playEffect("win.wav");
    // The back key does nothing in this scene from now on.
    if (keyListener) removeKeyListener(keyListener);

    loseLayer = LoseScene::make();
    loseLayer->setPosition(0, 0);
    loseLayer->setVisible(false);
    addChild(loseLayer, 1000);

    const engine::Vec2 centre{0.5f * visible.width, 0.5f * visible.height};
    runAction(act::sequence({
        act::delay(kGameOverFirstDelay),
        act::call([this, centre] {
            overlay->runAction(act::easeIn(act::fadeTo(kGameOverDarken, 180), 0.2f));
            noMoreMovesImage->runAction(act::easeIn(act::moveTo(kGameOverDarken, centre), 0.5f));
        }),
        act::delay(kGameOverDarken + kGameOverHold),
        act::call([this] {
            AdManager* ads = AdManager::GetInstance();
            if (ads->IsInterstitialLoaded()) {
                // The layer may be gone by the time the ad closes.
                std::weak_ptr<engine::Node> self = weak_from_this();
                ads->ShowInterstitial([self] {
                    if (auto layer = self.lock())
                        static_cast<MainGame*>(layer.get())->finishGameOver();
                });
            } else {
                finishGameOver();
            }
        }),
    }));
}

std::shared_ptr<engine::Node> MainGame::gameOverLayer() const {
    return loseLayer;
}

void MainGame::finishGameOver() {
    const engine::Size visible = engine::director().designSize();
    runAction(act::sequence({
        act::delay(kGameOverFinishDelay),
        act::call([this, visible] {
            noMoreMovesImage->runAction(act::easeIn(
                act::moveTo(0.5f, {1.5f * visible.width, 0.5f * visible.height}), 0.2f));
            overlay->runAction(act::easeOut(act::fadeTo(0.3f, 0), 0.5f));
            loseLayer->showLose(Score::getInstance()->passedHighScore);
        }),
    }));
}
