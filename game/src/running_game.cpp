/*
 * Finds the running game, or null when the current layer is not a MainGame, and describes a game's
 * state in one line of text.
 */
#include "game/running_game.h"

#include <app/screens.h>

#include <score/score.h>

#include "game/main_game.h"

MainGame* runningMainGame() {
    return dynamic_cast<MainGame*>(runningGameLayer());
}

// A tray entry is shape index, colon, visibility, as in "tray=4:1,7:0,2:1". Any cell value other
// than 1 is written as 0.
std::string describeGame(const MainGame& game) {
    std::string line = "board=";
    for (const BoardCell& cell : game.rules.board) line += cell.value == 1 ? '1' : '0';
    line += " tray=";
    for (int slot = 0; slot < kTraySlots; ++slot) {
        if (slot > 0) line += ',';
        line += std::to_string(game.rules.miniBlocks[slot].getShapeIndex()) + ":" +
                (game.rules.miniBlockVisible[slot] ? "1" : "0");
    }
    line += " score=" + std::to_string(Score::getInstance()->getCurrentScore());
    return line;
}
