// The game layer of the running scene and its state as one line, for the program's bot, its
// screenshot walk and the host's test entry points.
#pragma once

#include <string>

class MainGame;

// The game layer (tag 101) of the running scene, or nullptr when no game is on screen.
MainGame* runningMainGame();
// The board, the tray and the score as one line: "board=0101... tray=3:1,17:0,5:1 score=12"
// (a tray slot is shape index:still in the tray). Tests compare these lines.
std::string describeGame(const MainGame& game);
