// The pause menu of the game screen: a dimmed screen with five buttons that slide up from below
// the bottom edge (home, rank, replay, resume, help). While the tutorial opened from it shows, it
// also turns the tutorial's pages by horizontal swipes. Created once, hidden, by the game layer.
// Main thread only.
#pragma once

#include <memory>

#include <engine/focus_ring.h>
#include <engine/input.h>
#include <engine/menu.h>
#include <engine/scene.h>

#include "rules/board_geometry.h"

class MainGame;
class InstructionLayer;
class LocalLeaderboardCard;

inline constexpr float kPauseSlide = 0.25f;
inline constexpr float kPauseButtonsReady = 0.1f;  // after resume's and help's slide in
inline constexpr float kPauseClosed = 0.15f;       // after help's slide out
inline constexpr std::uint8_t kPauseDim = 180;

// The pause menu (a name kept from elsewhere: docs/glossary.md).
class MainGameUI : public engine::Layer {
public:
    MainGameUI();
    ~MainGameUI() override;

    void onEnter() override;
    void onExit() override;
    virtual bool init();
    virtual bool onTouchBegan(const engine::Touch& touch);
    virtual void onTouchMoved(const engine::Touch& touch);
    virtual void onTouchEnded(const engine::Touch& touch);
    // True when the key was used (the back key that closed the menu).
    virtual bool onKeyReleased(int keyCode);

    void showMenu();
    void hideMenu();
    // No fade of the menu is running.
    bool canShowPause() const;
    // The local leaderboard card the rank button opened, while it is up (else null).
    std::shared_ptr<engine::Node> leaderboardCard() const;

    void onHome(engine::MenuItem* sender);
    void onLeaderboard(engine::MenuItem* sender);
    void onReplay(engine::MenuItem* sender);
    void onResume(engine::MenuItem* sender);
    void onHelp(engine::MenuItem* sender);
    void onSettings(engine::MenuItem* sender);
    bool isSettingsOpen() const { return settingsOpen_; }

    std::shared_ptr<engine::ColorLayer> dimLayer;
    std::shared_ptr<engine::Menu> menu;
    std::shared_ptr<engine::MenuSpriteItem> homeButton, rankButton, replayButton, resumeButton,
        helpButton, settingsButton;
    // The menu's keys: Tab and the arrows over the buttons, Enter or Space presses, Escape or
    // P resumes. Focus starts on RESUME.
    std::shared_ptr<engine::FocusRing> focusRing;
    std::shared_ptr<engine::KeyListener> keyListener;
    PointF swipeStart;
    bool isShown = false;
    bool isAnimating = false;

private:
    bool tutorialShown() const;
    bool leaderboardShown() const;
    void addSettingsButton();
    void addFocus();
    bool settingsOpen_ = false;
    void slideButtons(bool up);
    // The parent game layer; set when this layer enters the scene.
    MainGame* game_ = nullptr;
    // Holds the swipe listener above the buttons, so that a swipe over the tutorial is seen
    // even where a button lies beneath it.
    std::shared_ptr<engine::Node> swipeCatcher_;
    std::shared_ptr<LocalLeaderboardCard> leaderboardCard_;
};
