// Playing the game screen from the keyboard: 1, 2 and 3 pick up a tray piece, the arrow keys
// move it one cell at a time over the board (the landing preview shows where it would land),
// Enter or Space drops it, Escape puts it back, P pauses. Every step goes through the game
// screen's own pick, move and drop, so a key move obeys exactly the rules of a drag.
// Main thread only.
#pragma once

#include <cstdint>

#include "rules/board_geometry.h"

class MainGame;

class KeyboardControl {
public:
    explicit KeyboardControl(MainGame& game) : game_(game) {}

    // True when the key was taken here.
    bool onKeyPressed(int keyCode);
    // True when the key was taken here (Escape while a piece is held).
    bool onKeyReleased(int keyCode);

    // A piece picked up by a key is held now.
    bool isHolding() const;
    // The board cell under the held piece's box corner.
    int row() const { return row_; }
    int column() const { return column_; }

private:
    void pick(std::uint8_t slot);
    void move(int rows, int columns);
    void drop();
    void putBack();
    bool idle() const;

    MainGame& game_;
    bool holding_ = false;
    std::uint8_t slot_ = kNoSlot;
    int row_ = 0;
    int column_ = 0;
};
