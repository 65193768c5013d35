// The pause button and back key, the sound toggle, the tutorial, pausing the layer, and the
// repair of a drag that the trip to the background interrupted.
#include <ads/ad_manager.h>
#include <engine/director.h>
#include <engine/input.h>
#include <engine/scheduler.h>
#include <facades/setting.h>

#include "app/sound_switch.h"
#include "game/instruction_layer.h"
#include "game/main_game.h"
#include "game/main_game_ui.h"

void MainGame::onPause(engine::MenuItem*) {
    if (isTutorialShown || isPauseMenuShown || rules.isDragging || rules.gameState == kGameLost)
        return;
    Setting::getInstance()->playEffect("button_selected.wav");
    pauseGame();
    pauseLayer->showMenu();
}

bool MainGame::onKeyReleased(int keyCode) {
    if (keyboard.onKeyReleased(keyCode)) return true;  // Escape puts a piece held by keys back
    if (keyCode != engine::keys::kBack) return false;
    if (rules.isDragging && engine::director().isTouchActive() && !isTutorialShown &&
        !isPauseMenuShown) {
        // Escape during a mouse drag calls the drag off; the piece flies back.
        engine::director().cancelTouch(true);
        return true;
    }
    if (isTutorialShown || isPauseMenuShown || rules.isDragging || rules.gameState == kGameLost)
        return false;
    // A fade of the menu still running: a second menu must not open over it.
    if (!pauseLayer->canShowPause()) return true;
    Setting::getInstance()->playEffect("button_selected.wav");
    pauseGame();
    pauseLayer->showMenu();
    return true;
}

bool MainGame::onKeyPressed(int keyCode) {
    if (keyCode == engine::keys::kM && !isTutorialShown && !isPauseMenuShown) {
        switchSound();
        showSoundSwitch();
        if (Setting::getInstance()->isMusicBackgroundEnable())
            Setting::getInstance()->playEffect("button_selected.wav");
        return true;
    }
    return keyboard.onKeyPressed(keyCode);
}

void MainGame::showSoundSwitch() {
    if (soundToggle)
        soundToggle->setSelectedIndex(Setting::getInstance()->isMusicBackgroundEnable() ? 1 : 0);
}

void MainGame::onSound(engine::MenuItem*) {
    if (isTutorialShown || isPauseMenuShown) return;
    Setting::getInstance()->playEffect("button_selected.wav");
    // The toggle has already switched its item.
    setSoundOn(soundToggle->selectedIndex() == 1);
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
    showSoundSwitch();  // M or the settings may have switched it meanwhile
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
