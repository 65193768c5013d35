// The pause menu from the keyboard, and its settings button.
#include <engine/input.h>

#include "game/main_game.h"
#include "game/main_game_ui.h"

void MainGameUI::addSettingsButton() {
    // Rides below HOW TO PLAY, so it slides in and out with it.
    settingsButton = engine::MenuSpriteItem::make(
        "btn_settings.png", "btn_settings_touched.png",
        [this](engine::MenuItem& b) { onSettings(&b); }, engine::PictureSource::File);
    const engine::Size help = helpButton->contentSize();
    settingsButton->setPosition(help.width / 2, -settingsButton->contentSize().height / 2 - 14);
    auto below = engine::Menu::make({settingsButton});
    below->setPosition(0, 0);
    helpButton->addChild(below);
}

void MainGameUI::addFocus() {
    focusRing = engine::FocusRing::make();
    for (const auto& button :
         {homeButton, rankButton, replayButton, resumeButton, helpButton, settingsButton})
        focusRing->add(button);
    focusRing->focus(3);  // RESUME
    focusRing->setGate([this] {
        return isShown && !isAnimating && !tutorialShown() && !settingsOpen_ &&
               !leaderboardShown() && dimLayer->opacity() != 0;
    });
    focusRing->setOnBack([this] { onKeyReleased(engine::keys::kBack); });
    // P opened the menu; P again closes it, as the back key does.
    focusRing->setOnKey([this](int code) {
        if (code != engine::keys::kP) return false;
        onKeyReleased(engine::keys::kBack);
        return true;
    });
    addChild(focusRing, 10);
}
