// The game layer of the running scene, for the program's bot, its screenshot walk and the host's
// test entry points.
#pragma once

class MainGame;

// The game layer (tag 101) of the running scene, or nullptr when no game is on screen.
MainGame* runningMainGame();
