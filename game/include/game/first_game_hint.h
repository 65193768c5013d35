// The hint of the very first game: a hand that drags a ghost of a tray piece onto the board
// where it fits, again and again, until the player places a first piece. A stored flag keeps
// it from ever coming back; a player who already has a best score (an earlier version) never
// sees it. Main thread only.
#pragma once

#include <memory>

#include <engine/node.h>
#include <engine/sprite.h>

class MainGame;

inline constexpr const char* kKeyFirstPiecePlaced = "key_first_piece_placed";
inline constexpr float kHintStartDelay = 0.6f;  // the tray has slid in by then
inline constexpr float kHintLoop = 2.9f;        // one demonstration, pauses included

class FirstGameHint {
public:
    explicit FirstGameHint(MainGame& game) : game_(game) {}

    // No piece was ever placed on this installation.
    static bool isDue();

    // Starts the demonstration over the game screen.
    void show();
    // A piece is held: the hand steps aside, and comes back when the move ends without a piece
    // placed. The first piece placed ends the hint for good.
    void pieceHeld();
    void piecePlaced();
    void moveEnded();

    bool isShowing() const;
    // The hand and the ghost piece it drags (nullptr until shown, and once gone).
    std::shared_ptr<engine::Sprite> hand() const { return hand_; }
    std::shared_ptr<engine::Node> ghost() const { return ghost_; }

private:
    void start();
    void stop();

    MainGame& game_;
    int slot_ = -1;
    std::shared_ptr<engine::Sprite> hand_;
    std::shared_ptr<engine::Node> ghost_;
};
