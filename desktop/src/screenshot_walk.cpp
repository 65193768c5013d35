/*
 * Runs a list of stages in order, one call of step() per frame, to bring the game to each screen
 * and write PNGs of it. buildStages() fills the list once, in the constructor; step() hands the
 * current stage its frame count, moves on when the stage returns true and fails the walk when it
 * overruns its limit. Each stage starts from the screen the one before it left, so their order
 * matters. The stages share bot_, drag_ and the counters in the object, and a failure goes into
 * status_ and failure_, which ends the walk.
 */
#include "screenshot_walk.h"

#include <chrono>
#include <thread>

#include <ads/ad_manager.h>
#include <engine/director.h>
#include <engine/input.h>
#include <engine/log.h>
#include <game/main_game.h>
#include <game/main_game_ui.h>
#include <game/running_game.h>

#include "ad_view.h"
#include "notice_view.h"
#include "scene_probe.h"

namespace desktop {

namespace {

constexpr int kSettle = 40;  // frames for a screen's entrance animations
constexpr int kCardFrames = 10;
// Far beyond the host's load delay, even on a machine busy with other work.
constexpr std::chrono::seconds kCardLoadLimit{60};

bool atMenu() {
    return !runningMainGame() && findPicture("btn_single_player.png") &&
           !engine::director().isInTransition();
}

bool gameAtRest(int frames) {
    MainGame* game = runningMainGame();
    return game && !engine::director().isInTransition() && frames >= kSettle;
}

}  // namespace

ScreenshotWalk::ScreenshotWalk(std::filesystem::path dir, AdView& ads, const NoticeView& notices,
                               WalkOptions options)
    : dir_(std::move(dir)),
      ads_(ads),
      notices_(notices),
      seed_(options.seed),
      testAds_(options.testAds) {
    // The stage lambdas capture this, so the walk must not be moved once they are built.
    buildStages();
}

// Called before the stage runs, so a stray ad fails the walk before that frame's picture is
// written. When several things are drawn, the last one checked is the one named.
bool ScreenshotWalk::checkNothingFake() {
    if (testAds_) return true;
    std::string what;
    if (ads_.cardShowing()) what = "an interstitial card";
    if (ads_.bannerDrawn()) what = "the ad banner";
    // Notices count only until the first menu picture; later stages may show them.
    if (startScreens_ && notices_.showing()) what = "the notice \"" + notices_.text() + "\"";
    if (what.empty()) return true;
    status_ = Status::Failed;
    failure_ = "screenshots: " + what + " is drawn although the ads and services are off (" +
               stages_[std::min(stage_, stages_.size() - 1)].what + ")";
    return false;
}

// A failed write sets Failed here, so a stage can simply return false; step() then leaves this
// message in place.
bool ScreenshotWalk::shot(const std::string& name) {
    const std::filesystem::path file = dir_ / (name + ".png");
    if (!engine::director().saveScreenshot(file.string())) {
        status_ = Status::Failed;
        failure_ = "screenshots: cannot write " + file.string();
        return false;
    }
    written_.push_back(file);
    return true;
}

// Polls every 2 ms against the steady clock and holds up the calling thread, so the walk takes no
// further step until the card is loaded or 60 s have passed.
bool ScreenshotWalk::waitForInterstitial() {
    AdManager* ads = AdManager::GetInstance();
    const auto until = std::chrono::steady_clock::now() + kCardLoadLimit;
    while (!ads->IsInterstitialLoaded()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// False while the picture is not shown, so a stage made of this call alone tries again on each
// frame until the button appears.
bool ScreenshotWalk::tapPicture(const std::string& name) {
    auto at = findPicture(name);
    if (!at) return false;
    engine::director().injectTap(*at);
    return true;
}

ScreenshotWalk::Status ScreenshotWalk::step() {
    if (status_ != Status::Running) return status_;
    if (!engine::director().isLoopRunning()) return status_;
    // Done is reported on the call after the last stage finishes, not together with it.
    if (stage_ >= stages_.size()) {
        status_ = Status::Done;
        return status_;
    }
    if (!checkNothingFake()) return status_;
    Stage& stage = stages_[stage_];
    // The stage sees 0 on its first call, which is where one-time taps and keys belong. With the
    // default limit of 1200 it gets frames 0 to 1200; if the last one also returns false, frames_
    // is 1201 and the walk gives up.
    if (stage.run(frames_++)) {
        ++stage_;
        frames_ = 0;
    } else if (frames_ > stage.maxFrames && status_ == Status::Running) {
        status_ = Status::Failed;
        failure_ = "screenshots: gave up waiting for " + stage.what + " after " +
                   std::to_string(stage.maxFrames) + " frames";
    }
    return status_;
}

// A board one cell short of a full bottom row and a single cell in the tray: dropping it clears
// the row and with it the whole board, which earns the bonus.
bool ScreenshotWalk::setUpBonus() {
    MainGame* game = runningMainGame();
    if (!game) return false;
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            const bool filled = row == 0 && column > 0;
            // The rules' value and the drawn cell are set as a pair; changing one alone would let
            // the picture and the game disagree.
            game->rules.cell(row, column).value = filled ? 1 : 0;
            game->setCellImage(row, column, filled);
        }
    }
    const Color3B colour = Hinh::shapeColors[0];
    game->rules.setMiniBlock(0, Hinh(0, colour.r, colour.g, colour.b), true);
    game->miniBlockRestored(0, true);
    return true;
}

// A board full but for single holes that touch no other hole, and a tray of one single cell
// and two squares: after the single cell goes in, nothing fits and the game ends.
bool ScreenshotWalk::setUpLoss() {
    MainGame* game = runningMainGame();
    if (!game) return false;
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            // A hole is where row + 2 * column is a multiple of 5: row 0 column 0, row 1 column 2,
            // row 2 column 4. A step sideways changes the sum by 2 and a step up or down by 1, so
            // two holes never share an edge.
            const bool filled = (row + 2 * column) % 5 != 0;
            game->rules.cell(row, column).value = filled ? 1 : 0;
            game->setCellImage(row, column, filled);
        }
    }
    const int shapes[kTraySlots] = {0, kBigSquareShape, 17};
    for (int slot = 0; slot < kTraySlots; ++slot) {
        const Color3B colour = Hinh::shapeColors[shapes[slot]];
        game->rules.setMiniBlock(slot, Hinh(shapes[slot], colour.r, colour.g, colour.b), true);
        game->miniBlockRestored(slot, true);
    }
    return true;
}

void ScreenshotWalk::buildStages() {
    auto ignore = [](const std::string&) {};
    stages_.push_back({"the splash", [this](int f) { return f >= 20 && shot("01_splash"); }});
    stages_.push_back({"the menu", [this](int f) {
                           (void)f;
                           // Counts frames in a row: one frame away from the menu starts again at
                           // 0, so the picture comes on the 40th steady frame.
                           menuSeen_ = atMenu() ? menuSeen_ + 1 : 0;
                           if (menuSeen_ < kSettle || !shot("02_menu")) return false;
                           startScreens_ = false;
                           return true;
                       }});
    stages_.push_back(
        {"the statistics button", [this](int) { return tapPicture("btn_static.png"); }});
    stages_.push_back({"the statistics screen", [this](int f) {
                           return f >= kSettle * 2 && !engine::director().isInTransition() &&
                                  !findPicture("btn_single_player.png") && shot("03_statistics");
                       }});
    addStatisticsLevelStage();
    stages_.push_back({"the menu again", [](int f) {
                           if (f == 0) engine::director().injectKeyReleased(engine::keys::kBack);
                           return f >= kSettle && atMenu();
                       }});
    addSettingsStages();
    addMenuPopupStages();
    stages_.push_back(
        {"the play button", [this](int) { return tapPicture("btn_single_player.png"); }});
    addFirstGameHintStage();
    stages_.push_back(
        {"a game in progress",
         [this, ignore](int f) {
             if (!gameAtRest(f)) return false;
             if (!bot_) {
                 bot_ = std::make_unique<AutoplayBot>(BotOptions{1, 4, seed_}, ads_, ignore);
             }
             bot_->step();
             if (!bot_->stoppedAtLimit()) return false;
             // Dropped so that the game-over stage finds no bot and sets up its own board and bot.
             bot_.reset();
             return shot("04_game");
         },
         6000});
    addLandingPreviewStage();
    addColourThemeStage();
    stages_.push_back({"a bonus", [this](int f) {
                           MainGame* game = runningMainGame();
                           if (!game) return false;
                           engine::Director& d = engine::director();
                           if (f == 0) {
                               setUpBonus();
                               const PointF centre = game->rules.miniBlockLocations[0];
                               const engine::Vec2 grab{centre.x, centre.y};
                               // The grown piece's box corner onto cell (0, 0).
                               drag_.emplace(grab, 11, 8, [game, grab] {
                                   // The finger moves by as much as the piece's node has to move:
                                   // with the grab at (100, 50), the node at (80, 30) and the
                                   // corner at (200, 300), the target is (220, 320).
                                   const PointF corner = game->rules.cellCorner(0, 0);
                                   return grab + (engine::Vec2{corner.x, corner.y} -
                                                  game->miniBlockNodes[0]->position());
                               });
                               return false;
                           }
                           // The drag starts at frame 5 and is dropped when it reports its end, so
                           // it is not stepped again while the frames run on to 105 for the
                           // picture.
                           if (f >= 5 && drag_ && drag_->step(d)) drag_.reset();
                           return f >= 25 + 80 && shot("05_bonus");
                       }});
    stages_.push_back({"the pause menu", [this](int f) {
                           if (f == 0 && !tapPicture("button_pause.png")) return false;
                           return f >= kSettle && shot("06_pause");
                       }});
    stages_.push_back({"the local leaderboard", [this](int f) {
                           MainGame* game = runningMainGame();
                           if (!game || !game->pauseLayer) return false;
                           if (f == 0 && !tapPicture("btn_rank.png")) return false;
                           if (f < kSettle / 2) return false;
                           if (f == kSettle / 2) {
                               if (!game->pauseLayer->leaderboardCard()) return false;
                               if (!shot("06b_leaderboard")) return false;
                               // Back is meant for the card alone: the stage ends after frame 40,
                               // once the card is gone and the pause menu still shows, as the next
                               // stage carries on from that menu.
                               engine::director().injectKeyReleased(engine::keys::kBack);
                           }
                           return f > kSettle && !game->pauseLayer->leaderboardCard() &&
                                  game->isPauseMenuShown;
                       }});
    stages_.push_back({"the tutorial", [this](int f) {
                           if (f == 0 && !tapPicture("btn_pause_help.png")) return false;
                           return f >= kSettle && shot("07_tutorial_1");
                       }});
    stages_.push_back({"the tutorial pages",
                       [this](int f) {
                           // Acts on every 40th frame, which gives each page time to settle. At
                           // frame 40 page 1 already has its picture, so only the next tab is
                           // tapped; frame 80 writes page 2 and taps again.
                           if (f % kSettle != 0 || f == 0) return false;
                           if (tutorialPage_ > 1) {
                               if (!shot("07_tutorial_" + std::to_string(tutorialPage_)))
                                   return false;
                           }
                           // A page without the next tab ends the stage; so does page 12, which
                           // bounds the tour.
                           if (tutorialPage_ >= 12 || !tapPicture("next_tab.png")) return true;
                           ++tutorialPage_;
                           return false;
                       },
                       2400});
    stages_.push_back({"the game after the tutorial", [this](int f) {
                           engine::Director& d = engine::director();
                           if (f == 0) d.injectKeyReleased(engine::keys::kBack);
                           if (f == kSettle) tapPicture("btn_resume.png");
                           MainGame* game = runningMainGame();
                           return f >= kSettle * 2 && game && !game->isPauseMenuShown &&
                                  !game->isTutorialShown;
                       }});
    // Each call goes through the same order: picture the card if it is up, set up the board and
    // the bot if there is none yet, wait for the card to load, then let the bot move.
    stages_.push_back(
        {"the game-over screen",
         [this, ignore](int) {
             if (testAds_ && ads_.cardShowing() && !cardShot_) {
                 // The card is drawn on the frames after it opens; the bot waits meanwhile.
                 if (++cardFrames_ < kCardFrames) return false;
                 cardShot_ = true;
                 if (!shot("08_interstitial")) return false;
             }
             if (!bot_) {
                 if (!setUpLoss()) return false;
                 // The ads refresh on the wall clock, which a quick walk hardly moves: ask for
                 // the card now, so the game over shows one.
                 AdManager::GetInstance()->LoadInterstitial();
                 bot_ = std::make_unique<AutoplayBot>(BotOptions{1, 0, seed_}, ads_, ignore);
             }
             // The card loads on the host's thread in real time, which the simulated frames
             // would race past on a busy machine: the losing move waits for the load itself.
             // Simulated time stands still meanwhile, so nothing else moves on either.
             if (testAds_ && !cardShot_ && !cardLoaded_) {
                 // Waits at most once: cardLoaded_ stays true after a load, so later calls go
                 // straight on to the bot.
                 cardLoaded_ = waitForInterstitial();
                 if (!cardLoaded_) {
                     status_ = Status::Failed;
                     failure_ = "screenshots: the interstitial card did not load within " +
                                std::to_string(kCardLoadLimit.count()) +
                                " s of asking for it, so the game-over screen would show none; "
                                "check the log in the data directory for an ad load failure";
                     return false;
                 }
             }
             if (bot_->step() == AutoplayBot::Status::Failed) {
                 status_ = Status::Failed;
                 failure_ = bot_->failure();
                 return false;
             }
             return bot_->status() == AutoplayBot::Status::Done;
         },
         60 * 60});
    stages_.push_back({"the game-over screen to settle",
                       [this](int f) { return f >= kSettle * 2 && shot("09_game_over"); }});
}

}  // namespace desktop
