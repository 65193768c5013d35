// The pause button and back key, the sound toggle, the tutorial, pausing the layer, and the
// repair of a drag that the trip to the background interrupted.
#include <ads/ad_manager.h>
#include <engine/scheduler.h>
#include <facades/setting.h>

#include "game/instruction_layer.h"
#include "game/main_game.h"
#include "game/main_game_ui.h"

void MainGame::onPause(engine::MenuItem*) {
    if (isTutorialShown || isPauseMenuShown || rules.isDragging || rules.gameState == 1) return;
    Setting::getInstance()->playEffect("button_selected.wav");
    pauseGame();
    pauseLayer->showMenu();
}

void MainGame::onKeyReleased(int keyCode) {
    if (keyboard.onKeyReleased(keyCode)) return;  // Escape puts a piece held by keys back
    if (keyCode != engine::keys::kBack) return;
    if (isTutorialShown || isPauseMenuShown || rules.isDragging || rules.gameState == 1) return;
    // A fade of the menu still running: a second menu must not open over it.
    if (!pauseLayer->canShowPause()) return;
    Setting::getInstance()->playEffect("button_selected.wav");
    pauseGame();
    pauseLayer->showMenu();
}

void MainGame::onKeyPressed(int keyCode) {
    keyboard.onKeyPressed(keyCode);
}

void MainGame::onSound(engine::MenuItem*) {
    if (isTutorialShown || isPauseMenuShown) return;
    Setting::getInstance()->playEffect("button_selected.wav");
    // The toggle has already switched its item.
    const bool on = soundToggle->selectedIndex() == 1;
    Setting::getInstance()->setEnableMusicBackground(on);
    AdManager::GetInstance()->SetMute(!on);
}

void MainGame::onInstruction(engine::MenuItem*) {
    Setting::getInstance()->playEffect("blockchoose.wav");
    tutorialLayer->setVisible(true);
    tutorialLayer->setArrowsBobbing(true);
    isTutorialShown = true;
    AdManager::GetInstance()->HideBanner();
}

void MainGame::disableButton() {
    gameMenu->setEnabled(false);
}

void MainGame::enableButton() {
    gameMenu->setEnabled(true);
}

void MainGame::pauseGame() {
    pause();
    engine::mainScheduler().pauseTarget(rules.timerTarget());
}

void MainGame::resumeGame() {
    applyTheme();  // the pause menu's settings may have changed it
    resume();
    engine::mainScheduler().resumeTarget(rules.timerTarget());
}

void MainGame::backFromBackground() {
    rules.isDragging = false;
    landingPreview_.hide();
    if (rules.isTrayEmpty()) miniBlocksInit();
    const std::uint8_t slot = rules.selectedMiniBlock;
    if (slot < kTraySlots && miniBlockNodes[slot]) {
        const auto& node = miniBlockNodes[slot];
        node->stopAllActions();
        showRefused(slot, false);
        setLifted(*node, false);
        const PointF home = rules.trayPosition(slot);
        node->setPosition(home.x, home.y);
        node->setScale(1.0f);
        rules.selectedMiniBlock = kNoSlot;
    }
    firstGameHint.moveEnded();
}
