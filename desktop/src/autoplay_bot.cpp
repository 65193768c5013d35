/*
 * Plays the game through injected touches or keys, one step() per frame. Each step looks at what
 * is on screen, in the order interstitial card, menu or game, and either acts or notes in
 * waitingFor_ what it is waiting for. A move spans several frames: startMove() picks the piece up,
 * phase_ Drag or Steer carries it, and moveDone() judges the result by the score. Waits are
 * counted in frames, and too many idle ones end the run as failed, naming waitingFor_.
 */
#include "autoplay_bot.h"

#include <engine/director.h>
#include <engine/input.h>
#include <game/main_game.h>
#include <game/running_game.h>
#include <rules/full_lines.h>
#include <score/score.h>

#include "ad_view.h"
#include "scene_probe.h"

namespace desktop {

namespace {

// Frames, at 60 per simulated second.
constexpr std::uint64_t kGiveUpFrames = 60 * 120;  // nothing happened for two minutes
// 8 frames are about 0.13 s, so the piece has finished growing before the drag asks where to go.
constexpr int kGrabFrames = 8;                     // the picked piece grows for 0.1 s
constexpr int kWatchedDragFrames = 12;
constexpr int kDragFrames = 2;
// Half a second, used alike for the menu, the rate popup, a new board and the spacing of back
// presses on an overlay.
constexpr int kScreenSettle = 30;
constexpr int kReplaySettle = 45;  // the replay button slides in for 0.5 s
// Four seconds at 60 frames each; kPlayRetry below is ten, well above the loading overlay's 1.5 s.
constexpr int kReplayRetry = 240;
constexpr int kCardLook = 20;
constexpr int kPlayRetry = 600;
constexpr int kWatchedKeyFrames = 6;  // between two key presses, in a window

}  // namespace

AutoplayBot::AutoplayBot(BotOptions options, AdView& ads, Output out)
    : options_(options), ads_(ads), out_(std::move(out)), rng_(options.seed) {}

// A failure is final: step() returns early as soon as the status is no longer Running.
void AutoplayBot::fail(const std::string& what) {
    status_ = Status::Failed;
    failure_ = what;
}

void AutoplayBot::tap(engine::Vec2 p) {
    engine::director().injectTap(p);
    progress();
}

AutoplayBot::Status AutoplayBot::step() {
    if (status_ != Status::Running) return status_;
    // Returns before the idle count, so time spent in the background does not use up the 7200
    // frames.
    if (!engine::director().isLoopRunning()) return status_;  // in the background
    // After the move limit has been reported the bot stands still on purpose, and stoppedReported_
    // keeps that from counting as a hang.
    if (++idleFrames_ > kGiveUpFrames && !stoppedReported_) {
        fail("autoplay: gave up waiting for " + waitingFor_ + " after " +
             std::to_string(kGiveUpFrames) + " frames");
        return status_;
    }
    // Set anew in each step; only the wait for the game-over screen raises it again.
    waitingOnHost_ = false;
    look();
    return status_;
}

void AutoplayBot::look() {
    engine::Director& director = engine::director();
    MainGame* game = runningMainGame();
    // A drag in progress goes on to its end first.
    if (phase_ != Phase::Look) {
        // The game went away or was replaced in mid-move. The drag must not step again, since its
        // drop function refers to the old game; cancelling it also ends the injected touch.
        if (!game || game != lastGame_) {
            if (drag_) drag_->cancel(director);
            drag_.reset();
            phase_ = Phase::Look;
            return;
        }
        onGameLayer(*game);
        return;
    }
    if (ads_.cardShowing()) {
        waitingFor_ = "the interstitial card to close";
        // Long enough that a watching person sees the card.
        if (++cardFrames_ >= kCardLook) {
            // Counting starts over after the tap, so a card that stays up is tapped again 20
            // frames later.
            cardFrames_ = 0;
            tap(ads_.cardCentre());
        }
        return;
    }
    cardFrames_ = 0;
    // Nothing is pressed while scenes change, as what is found on screen may belong to the scene
    // that is leaving.
    if (director.isInTransition()) return;
    if (game) {
        onGameLayer(*game);
    } else {
        onNoGame();
    }
}

// A rate popup (after a new best) is closed as a player would, once it has settled.
bool AutoplayBot::closeRatePopup() {
    // The result tells whether the popup is in view, not whether it was tapped: callers stop on
    // true, so that nothing beneath it is pressed while it settles.
    auto close = findPicture("btn_close_rate_1.png");
    if (!close) return false;
    waitingFor_ = "the rate popup to close";
    if (++popupFrames_ >= kScreenSettle) {
        popupFrames_ = 0;
        tap(*close);
    }
    return true;
}

void AutoplayBot::onNoGame() {
    // Forgetting the game makes the next one count as new, even if it is allocated at the same
    // address.
    lastGame_ = nullptr;
    if (closeRatePopup()) return;
    auto play = findPicture("btn_single_player.png");
    if (!play) {
        menuFrames_ = 0;
        waitingFor_ = "the menu or a game (screen \"" + currentScreenName() + "\")";
        return;
    }
    ++menuFrames_;
    // -1 means play has not been pressed; from 0 on this counts frames since the press. When the
    // retry time is over it drops to -1, and if the button has been in view long enough the press
    // below follows in the same step.
    if (playTapFrames_ >= 0) {
        // The loading overlay shows over the menu for up to 1.5 s.
        waitingFor_ = "the game after pressing play";
        if (++playTapFrames_ < kPlayRetry) return;
        playTapFrames_ = -1;
    }
    if (menuFrames_ >= kScreenSettle) {
        waitingFor_ = "the game after pressing play";
        if (options_.keys) {
            engine::director().injectKeyPressed(engine::keys::kEnter);
            engine::director().injectKeyReleased(engine::keys::kEnter);
            progress();
        } else {
            tap(*play);
        }
        playTapFrames_ = 0;
    }
}

// Tells whether a new move may start: nothing held, no touch active, each board cell available and
// no visible tray piece still animated. Empty slots are skipped, as they have nothing that could
// move.
bool AutoplayBot::atRest(const MainGame& game) const {
    if (game.rules.isDragging || game.rules.selectedMiniBlock != kNoSlot) return false;
    if (engine::director().isTouchActive()) return false;
    for (const BoardCell& cell : game.rules.board) {
        if (cell.available != 1) return false;
    }
    for (int slot = 0; slot < kTraySlots; ++slot) {
        const auto& node = game.miniBlockNodes[slot];
        if (game.rules.miniBlockVisible[slot] && node && node->hasRunningActions()) return false;
    }
    return true;
}

void AutoplayBot::onGameLayer(MainGame& game) {
    engine::Director& director = engine::director();
    // First frame with this game: the counters that belong to one game start over, so the new
    // board gets its own settling time and its end is counted again.
    if (&game != lastGame_) {
        lastGame_ = &game;
        gameFrames_ = 0;
        gameCounted_ = false;
        replaySeenFrames_ = 0;
        replayTapFrames_ = -1;
        playTapFrames_ = -1;
        phase_ = Phase::Look;
        progress();
    }
    ++gameFrames_;
    switch (phase_) {
        case Phase::Drag:
            // The drag reports true on its last frame; the result is judged in that same step.
            if (!drag_->step(director)) return;
            drag_.reset();
            moveDone();
            return;
        case Phase::Steer:
            steer(game);
            return;
        case Phase::Look:
            break;
    }

    if (game.rules.gameState == kGameLost) {
        onGameOver(game);
        return;
    }
    if (game.isPauseMenuShown || game.isTutorialShown) {
        // Not opened by the bot; the back key closes them as it would for a player.
        waitingFor_ = "the pause menu or tutorial to close";
        if (++overlayKeyFrames_ % kScreenSettle == 0)
            director.injectKeyReleased(engine::keys::kBack);
        return;
    }
    if (gameFrames_ < kScreenSettle || !atRest(game)) {
        waitingFor_ = "the board to come to rest";
        return;
    }
    // A limit of 0 or less means no limit. The idle line is written once, and the bot then stays
    // on this board.
    if (options_.moveLimit > 0 && movesMade_ >= options_.moveLimit) {
        if (!stoppedReported_) {
            stoppedReported_ = true;
            out_("state idle " + describeGame(game));
        }
        return;
    }
    move_ = chooseMove(game, rng_);
    // A negative slot means chooseMove() found no place for any visible piece.
    if (move_.slot < 0) {
        // The lose check runs at the end of every move; it ends the game shortly.
        waitingFor_ = "the game to end with no fitting piece";
        return;
    }
    // Taken before the piece is picked up, because moveDone() recognises a landed piece by a
    // higher score.
    scoreBefore_ = Score::getInstance()->getCurrentScore();
    startMove(game);
}

void AutoplayBot::startMove(MainGame& game) {
    engine::Director& director = engine::director();
    if (options_.keys) {
        director.injectKeyPressed(engine::keys::kDigit1 + move_.slot);
        director.injectKeyReleased(engine::keys::kDigit1 + move_.slot);
        // Checked right after the key: if the game did not pick up this very slot, phase_ stays
        // Look and a later frame chooses and tries again.
        if (!game.keyboard.isHolding() || game.rules.selectedMiniBlock != move_.slot) {
            waitingFor_ = "the tray piece to answer its key";
            return;
        }
        phase_ = Phase::Steer;
        phaseFrames_ = 0;
        waitingFor_ = "the keys to bring the piece over its cell";
        return;
    }
    const PointF centre = game.rules.miniBlockLocations[move_.slot];
    const engine::Vec2 grab{centre.x, centre.y};
    const Move move = move_;
    // Where the grown piece's box corner must go, moved by the finger's way; known once the
    // piece has grown.
    auto drop = [&game, move, grab] {
        // The finger must travel as far as the piece's corner has to. Grabbed at (100, 50) with
        // the node at (80, 40) and the target corner at (200, 300), the way is (120, 260) and the
        // finger lets go at (220, 310).
        const auto& node = game.miniBlockNodes[move.slot];
        const PointF corner = game.rules.cellCorner(move.row, move.column);
        return grab + (engine::Vec2{corner.x, corner.y} - node->position());
    };
    drag_.emplace(grab, kGrabFrames, options_.watched ? kWatchedDragFrames : kDragFrames, drop);
    drag_->step(director);
    // The first step has put the finger down. Without an active touch on the chosen piece, a drag
    // would move nothing or the wrong thing, so it is cancelled and tried again later.
    if (!director.isTouchActive() || game.rules.selectedMiniBlock != move_.slot) {
        drag_->cancel(director);
        drag_.reset();
        waitingFor_ = "the tray piece to take the touch";
        return;
    }
    phase_ = Phase::Drag;
    waitingFor_ = "a drag to finish";
}

// One key a frame (slower when watched): an arrow toward the chosen cell, then Enter.
void AutoplayBot::steer(MainGame& game) {
    if (++phaseFrames_ < (options_.watched ? kWatchedKeyFrames : 1)) return;
    phaseFrames_ = 0;
    // Only the bot is expected to put the piece down, so losing it here is a failure and not a
    // reason to retry.
    if (!game.keyboard.isHolding()) {
        fail("autoplay: the piece picked by its key was dropped by something else");
        return;
    }
    // Enter stays selected only when row and column both match. Rows come first and grow upward:
    // from (0, 0) to (2, 3) the keys are up twice, right three times, then Enter. The position is
    // read again each time, so a key without effect is simply repeated.
    int key = engine::keys::kEnter;
    if (game.keyboard.row() < move_.row) {
        key = engine::keys::kArrowUp;
    } else if (game.keyboard.row() > move_.row) {
        key = engine::keys::kArrowDown;
    } else if (game.keyboard.column() < move_.column) {
        key = engine::keys::kArrowRight;
    } else if (game.keyboard.column() > move_.column) {
        key = engine::keys::kArrowLeft;
    }
    engine::director().injectKeyPressed(key);
    engine::director().injectKeyReleased(key);
    if (key == engine::keys::kEnter) moveDone();
}

void AutoplayBot::moveDone() {
    phase_ = Phase::Look;
    // A refused drop leaves the score as it was. Such drops are counted only in a row; a
    // successful one sets the count back to 0.
    if (Score::getInstance()->getCurrentScore() > scoreBefore_) {
        ++movesMade_;
        failedDrops_ = 0;
        progress();
    } else if (++failedDrops_ > 5) {
        fail("autoplay: the game refused five drops in a row");
    }
}

void AutoplayBot::onGameOver(MainGame& game) {
    (void)game;
    if (closeRatePopup()) return;
    auto replay = findPicture("btn_replay.png");
    if (!replay) {
        // The board darkens, the interstitial comes and goes, then the game-over screen.
        waitingFor_ = "the game-over screen";
        waitingOnHost_ = true;
        return;
    }
    // This method runs on each frame of the game-over screen, so the flag keeps one game from
    // being counted and printed repeatedly. After the last wanted game the bot is done and leaves
    // replay unpressed.
    if (!gameCounted_) {
        gameCounted_ = true;
        ++gamesFinished_;
        Score* score = Score::getInstance();
        out_("game " + std::to_string(gamesFinished_) + " score " +
             std::to_string(score->getCurrentScore()) + " best " +
             std::to_string(score->getBestScore()));
        progress();
        if (gamesFinished_ >= options_.games) {
            status_ = Status::Done;
            return;
        }
    }
    waitingFor_ = "a new game after replay";
    // As with play, -1 means not pressed yet. After 240 frames without a new game the back key is
    // sent, and again after each further 240.
    if (replayTapFrames_ >= 0) {
        if (++replayTapFrames_ < kReplayRetry) return;
        // The button did not answer: the back key does what replay does.
        engine::director().injectKeyReleased(engine::keys::kBack);
        replayTapFrames_ = 0;
        return;
    }
    // 45 frames are 0.75 s in view, so the button has finished sliding and the tap meets it at its
    // final place.
    if (++replaySeenFrames_ >= kReplaySettle) {
        tap(*findPicture("btn_replay.png"));
        replayTapFrames_ = 0;
    }
}

// Tries each visible piece at each board position and keeps the highest value. If nothing fits,
// the default Move is returned, which startMove() must not be given.
AutoplayBot::Move AutoplayBot::chooseMove(const MainGame& game, std::mt19937& rng) {
    const BoardRules& rules = game.rules;
    Move best;
    long bestValue = -1;
    std::uniform_int_distribution<int> jitter(0, 9);
    for (int slot = 0; slot < kTraySlots; ++slot) {
        if (!rules.miniBlockVisible[slot]) continue;
        const auto& cells = rules.miniBlockCells[slot];
        for (int row = 0; row < kBoardSize; ++row) {
            for (int column = 0; column < kBoardSize; ++column) {
                if (!rules.fixChecking(static_cast<unsigned char>(slot),
                                       static_cast<unsigned char>(row),
                                       static_cast<unsigned char>(column))) {
                    continue;
                }
                bool free = true;
                for (int i = 0; i < kShapeBox * kShapeBox; ++i) {
                    if (cells[i] != 1) continue;
                    // i runs through the shape's square box row by row: with a box 5 wide, i = 7
                    // would be row 1, column 2. The board index relies on fixChecking() having
                    // turned down positions off the board.
                    const int r = row + i / kShapeBox, c = column + i % kShapeBox;
                    if (rules.board[r * kBoardSize + c].available != 1) free = false;
                }
                if (!free) continue;
                const long lines = linesAfterLanding(rules.board, cells, row, column).count();
                long contact = 0;
                // Cells next to filled cells or walls keep the board compact; weighed lightly,
                // so that the bot plays like a casual player and games stay short.
                for (int i = 0; i < kShapeBox * kShapeBox; ++i) {
                    if (cells[i] != 1) continue;
                    const int r = row + i / kShapeBox, c = column + i % kShapeBox;
                    const int dr[] = {1, -1, 0, 0}, dc[] = {0, 0, 1, -1};
                    for (int d = 0; d < 4; ++d) {
                        const int nr = r + dr[d], nc = c + dc[d];
                        // The wall test comes first, so the board is never read outside its edges.
                        const bool wall = nr < 0 || nc < 0 || nr >= kBoardSize || nc >= kBoardSize;
                        if (wall || rules.board[nr * kBoardSize + nc].value == 1) ++contact;
                    }
                }
                // A cleared line dominates: one line with 2 contacts gives 1004 to 1013, no line
                // with 6 contacts 12 to 21. The jitter can overturn a lead of up to 4 contacts (8
                // points) but not one of 5.
                const long value = lines * 1000 + contact * 2 + jitter(rng);
                // Values are never negative, so the first fitting place always beats the initial
                // -1; on a tie the earlier one stays.
                if (value > bestValue) {
                    bestValue = value;
                    best = {slot, row, column};
                }
            }
        }
    }
    return best;
}

}  // namespace desktop
