// The desktop program's own window: opened before the application starts (so the start-up
// finds a view and leaves its title alone), at the size and place it had last time, and
// remembered again when the program ends.
#pragma once

#include <filesystem>

#include "command_line.h"

namespace desktop {

// The window titled with the game's name (kWindowTitle) and its icon; false (and a log line) when
// none could be made, in which case the director runs without drawing.
bool openGameWindow(const Options& options, const std::filesystem::path& dataDir);
// Writes the window's size, position and fullscreen switch into the data directory.
void rememberGameWindow(const std::filesystem::path& dataDir);
// F11: fullscreen on or off.
void toggleFullscreen();

}  // namespace desktop
