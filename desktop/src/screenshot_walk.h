// The offscreen tour for --screenshots: splash, menu, the share notice, statistics with its level
// popup, the feedback form and each stage of the rate popup, the first game's hint, a game in
// progress, a landing preview, a bonus, the pause menu and its local leaderboard, each tutorial
// page, an interstitial card (with the stand-in ads only), the game-over screen, the settings
// screen and the key help card, one PNG each. Without the stand-in ads the walk fails if any ad,
// or a notice at the start, is ever drawn. It moves through the screens with injected touches and
// keys like the bot; the bonus is set up on the board first, since a random game rarely gives one
// in time.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <engine/drag_gesture.h>

#include "autoplay_bot.h"

namespace desktop {

class AdView;
class NoticeView;

struct WalkOptions {
    std::uint32_t seed = 0;
    bool testAds = false;  // the stand-in ads fill: the game over shows a card
};

class ScreenshotWalk {
public:
    enum class Status { Running, Done, Failed };

    ScreenshotWalk(std::filesystem::path dir, AdView& ads, const NoticeView& notices,
                   WalkOptions options);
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
    // Without the stand-in ads: false (and the walk failed) when an ad, or a notice on the
    // start screens, is drawn.
    bool checkNothingFake();
    bool setUpBonus();
    bool setUpLoss();
    // The first game's hand, and the landing preview of a piece held over the board.
    void addFirstGameHintStage();
    void addLandingPreviewStage();
    void addColourThemeStage();

    std::filesystem::path dir_;
    AdView& ads_;
    const NoticeView& notices_;
    std::uint32_t seed_;
    bool testAds_;
    bool startScreens_ = true;  // the splash and the menu until its first picture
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
    // The game the colour theme's picture puts aside: board values, and per slot the shape and
    // whether it is in the tray.
    std::vector<std::int32_t> themeBoard_;
    std::array<std::pair<int, bool>, 3> themeTray_{};
};

}  // namespace desktop
