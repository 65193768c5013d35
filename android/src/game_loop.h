// The engine's loop as the application's game view drives it: start once, then one step per
// frame, touches, the back key and the lifecycle. The same entry points the desktop program
// uses (the application object, the director's step and its injected input). Main thread only:
// the game view calls them all from its one render thread.
#pragma once

#include <string>

namespace gameloop {

// Sets the writable and resource folders, registers the screens and runs the start-up on a
// drawing-free engine of `width` x `height` pixels. False when the game could not start or has
// started already.
bool start(const std::string& dataDir, const std::string& resourceDir, int width, int height);
// Runs `frames` frames of 1/60 s each.
void step(int frames);
// The phase of a touch as the game view passes it.
inline constexpr int kTouchBegan = 0;
inline constexpr int kTouchMoved = 1;
inline constexpr int kTouchEnded = 2;

// A touch in view pixels; `phase` is one of the three above.
void touch(int phase, float x, float y);
void backKey();
void enterBackground();
void enterForeground();
// One line about what is shown, for bug reports and tests: "scene=<kind>", and on the game
// screen the score, the board, the tray and where a finger can take a fitting piece
// ("grab=x,y") or, while one is held, where to let it go ("drop=x,y"), in view pixels.
std::string describe();

}  // namespace gameloop
