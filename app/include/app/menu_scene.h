// The main menu: play, statistics, rate and share, the back-key quit sequence, and the hidden
// debug panel behind thirty taps on the title. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/focus_ring.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/widgets.h"

class PopupRate;

class MenuScene : public engine::Layer {
public:
    // A scene holding a new menu; also asks for the banner.
    static std::shared_ptr<engine::Scene> createScene();

    MenuScene();
    void createMenu();

    void onPlay(engine::MenuItem& sender);
    void onRank(engine::MenuItem& sender);
    void onRate(engine::MenuItem& sender);
    void onShare(engine::MenuItem& sender);
    void onDebugPressed();
    void onLoseDebug(engine::MenuItem& sender);
    // True when the key was used (a back press, or any key that closed the popup).
    bool onKeyReleased(int keyCode);
    void onSettings(engine::MenuItem& sender);
    bool isSettingsOpen() const { return settingsOpen_; }
    const std::shared_ptr<engine::FocusRing>& focusRing() const { return focus_; }
    const std::shared_ptr<engine::MenuSpriteItem>& settingsItem() const { return settings_; }
    // Asks the host to warn that the next back press leaves.
    void NotifyLeavingApp();

    bool isPopupOpen() const { return popupOpen_; }
    bool isExitPending() const { return exitPending_; }
    const std::shared_ptr<PopupRate>& popup() const { return popup_; }

    const std::shared_ptr<engine::Button>& titleButton() const { return title_; }
    const std::shared_ptr<engine::MenuSpriteItem>& playItem() const { return play_; }
    const std::shared_ptr<engine::MenuSpriteItem>& statisticsItem() const { return statistics_; }
    const std::shared_ptr<engine::MenuSpriteItem>& rateItem() const { return rate_; }
    const std::shared_ptr<engine::MenuSpriteItem>& shareItem() const { return share_; }

    static constexpr int kDebugTaps = 30;
    static constexpr const char* kSceneName = "Main_Menu";
    static constexpr const char* kShareTitle = "Fern Dazad Urivav";

private:
    void addDebugPanel();

    int debugTapCount_ = 0;
    bool popupOpen_ = false;
    bool exitPending_ = false;
    int safeBottom_ = 0;
    std::shared_ptr<engine::Sprite> background_;
    std::shared_ptr<engine::Button> title_;
    void addMenuFocus();
    std::shared_ptr<engine::MenuSpriteItem> play_, statistics_, rate_, share_, settings_;
    std::shared_ptr<engine::FocusRing> focus_;
    bool starting_ = false;
    bool settingsOpen_ = false;
    std::shared_ptr<PopupRate> popup_;
};

// Written by the debug panel; nothing in the game reads it.
inline constexpr const char* kDebugRemoteConfigKey = "KEY_DEBUG_AB_REMOTE_CONFIG";
