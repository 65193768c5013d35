// The offscreen tour for --screenshots: splash, menu, the share notice, statistics with its level
// popup, the feedback form and each stage of the rate popup, the first game's hint, a game in
// progress, a landing preview, a bonus, the pause menu, each tutorial page, an interstitial card
// and the game-over
// screen, the settings screen and the key help card, one PNG each. It moves through the screens
// with injected touches and keys like the bot; the bonus is set up on the board first, since a
// random game rarely gives one in time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <engine/drag_gesture.h>

#include "autoplay_bot.h"

namespace desktop {

class AdView;

class ScreenshotWalk {
public:
    enum class Status { Running, Done, Failed };

    ScreenshotWalk(std::filesystem::path dir, AdView& ads, std::uint32_t seed);
    Status step();
    const std::string& failure() const { return failure_; }
    const std::vector<std::filesystem::path>& written() const { return written_; }

private:
    // One stage: called every frame with the frames spent in it; true when done.
    struct Stage {
        std::string what;
        std::function<bool(int frames)> run;
        int maxFrames = 1200;
    };
    void buildStages();
    // Stages of screenshot_walk_popups.cpp.
    void addStatisticsLevelStage();
    void addMenuPopupStages();
    void addSettingsStages();
    // Writes the current frame as <name>.png in the screenshot folder.
    bool shot(const std::string& name);
    bool tapPicture(const std::string& name);
    // Blocks until the host reports the interstitial loaded; false after the time limit.
    bool waitForInterstitial();
    bool setUpBonus();
    bool setUpLoss();
    // The first game's hand, and the landing preview of a piece held over the board.
    void addFirstGameHintStage();
    void addLandingPreviewStage();

    std::filesystem::path dir_;
    AdView& ads_;
    std::uint32_t seed_;
    std::vector<Stage> stages_;
    std::size_t stage_ = 0;
    int frames_ = 0;
    Status status_ = Status::Running;
    std::string failure_;
    std::vector<std::filesystem::path> written_;
    std::unique_ptr<AutoplayBot> bot_;
    int menuSeen_ = 0;
    int tutorialPage_ = 1;
    bool cardShot_ = false;
    int cardFrames_ = 0;
    bool cardLoaded_ = false;
    int dragFrames_ = -1;                      // the hint's hand along its drag
    std::optional<engine::DragGesture> drag_;  // the landing preview's and the bonus' moves
};

}  // namespace desktop
