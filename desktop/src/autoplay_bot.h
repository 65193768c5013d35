// A deterministic player that goes through the real screens with injected touches, as a person
// would: play on the menu, drag tray pieces onto the board, close interstitial cards, replay on
// the game-over screen (closing the rate popup when it comes). It reads the game layer to choose
// a fitting placement. Every wait is bounded by frames: a screen that never comes is a failure
// with a message, never a hang. Call step() once per frame on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include <engine/drag_gesture.h>
#include <engine/geometry.h>

class MainGame;

namespace desktop {

class AdView;

struct BotOptions {
    int games = 1;
    int moveLimit = 0;  // stop placing after this many pieces (0: none)
    std::uint32_t seed = 1;
    // Someone may be watching (a window): drags take long enough to be followed by eye.
    bool watched = false;
    // Play with the keys (a digit, the arrows, Enter) instead of dragging.
    bool keys = false;
};

class AutoplayBot {
public:
    enum class Status { Running, Done, Failed };
    using Output = std::function<void(const std::string& line)>;

    AutoplayBot(BotOptions options, AdView& ads, Output out);

    Status step();
    Status status() const { return status_; }
    const std::string& failure() const { return failure_; }
    int gamesFinished() const { return gamesFinished_; }
    int movesMade() const { return movesMade_; }
    // The bot stopped after its move limit with the game at rest.
    bool stoppedAtLimit() const { return stoppedReported_; }
    // Waiting on something the host delivers on its own thread (ad events): a headless loop
    // should give it real time instead of spinning.
    bool waitingOnHost() const { return waitingOnHost_; }

    // A fitting placement: slot, row and column of the piece box's lower-left cell.
    struct Move {
        int slot = -1, row = 0, column = 0;
    };
    // The best placement on this board, or slot -1 when nothing fits. Ties go to the seeded
    // generator, so a seed always plays the same game.
    static Move chooseMove(const MainGame& game, std::mt19937& rng);

private:
    enum class Phase { Look, Drag, Steer };

    void fail(const std::string& what);
    void progress() { idleFrames_ = 0; }
    void look();
    void onGameLayer(MainGame& game);
    void onGameOver(MainGame& game);
    bool closeRatePopup();
    void onNoGame();
    bool atRest(const MainGame& game) const;
    void tap(engine::Vec2 p);
    void startMove(MainGame& game);
    void steer(MainGame& game);
    void moveDone();

    BotOptions options_;
    AdView& ads_;
    Output out_;
    std::mt19937 rng_;
    Status status_ = Status::Running;
    std::string failure_;
    std::string waitingFor_ = "the first screen";
    std::uint64_t idleFrames_ = 0;
    bool waitingOnHost_ = false;

    Phase phase_ = Phase::Look;
    int phaseFrames_ = 0;
    Move move_;
    std::optional<engine::DragGesture> drag_;  // the move's drag, in Phase::Drag
    int scoreBefore_ = 0;
    int failedDrops_ = 0;
    int movesMade_ = 0;
    int gamesFinished_ = 0;
    bool stoppedReported_ = false;

    const MainGame* lastGame_ = nullptr;
    int gameFrames_ = 0;
    bool gameCounted_ = false;
    int replaySeenFrames_ = 0;
    int replayTapFrames_ = -1;
    int popupFrames_ = 0;
    int cardFrames_ = 0;
    int menuFrames_ = 0;
    int playTapFrames_ = -1;
    int overlayKeyFrames_ = 0;
};

}  // namespace desktop
