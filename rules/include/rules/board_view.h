// What the rules ask of whoever shows the game. The game scene draws and animates in answer;
// tests and the headless bot record the calls. Every call comes on the main thread, from inside a
// rules operation or from one of its timers on the scheduler.
#pragma once

class BoardView {
public:
    virtual ~BoardView() = default;

    // A new piece was dealt into `slot`: build its drawing from the slot's cells and slide it in.
    virtual void miniBlockDealt(int slot) = 0;
    // A saved piece was put back into `slot` at once; hidden when it had already been placed.
    virtual void miniBlockRestored(int slot, bool inTray) = 0;
    // The piece of `slot` was placed: its drawing leaves the tray.
    virtual void hideMiniBlock(int slot) = 0;

    // The cell shows the block picture (filled) or nothing.
    virtual void setCellImage(int row, int column, bool filled) = 0;
    // A cleared cell starts shrinking (0.15 s); then setCellImage(false); then it starts growing
    // back (0.1 s) with an empty picture.
    virtual void cellClearShrink(int row, int column) = 0;
    virtual void cellClearGrow(int row, int column) = 0;

    // The current score changed.
    virtual void scoreUpdate() = 0;
    // A "+100" label that stays still for `delay` seconds before it floats away.
    virtual void showBonusLabel(float delay) = 0;
    // The sound of a bonus, timed by the rules.
    virtual void playBonusSound() = 0;

    // The game is lost: record the score in the history, then show the end of the game.
    virtual void recordFinishedGame(int score) = 0;
    virtual void startGameOver() = 0;
};
