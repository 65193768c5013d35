// The whole program run: the data directory and log, the backend mode (window, offscreen for
// screenshots, null for --headless), the desktop host, the application start, then the frame
// loop with the bot or the screenshot walk, and the way out through the background.
#pragma once

#include "command_line.h"

namespace desktop {

// The process exit code: 0 on a clean end, 1 when the bot or the walk failed, 2 on bad set-up.
int runProgram(const Options& options);

}  // namespace desktop
