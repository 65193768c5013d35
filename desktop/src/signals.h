// SIGINT, SIGTERM, SIGHUP (quit: the game is saved first), SIGUSR1 (go to the background) and
// SIGUSR2 (come back). The handlers only set flags; the run loop takes them once per frame. A
// watcher may also be woken on a thread of its own (the window loop uses it to stop SDL's wait).
#pragma once

#include <functional>

namespace desktop {

enum class SignalRequest { None, Quit, Background, Foreground };

void installSignalHandlers();
// The oldest request not yet taken (quit wins over the others).
SignalRequest takeSignalRequest();
// Blocks until a signal arrives or `timeoutMs` passes (negative: no limit). The headless loop
// waits here while nothing can happen without one.
void waitForSignal(int timeoutMs);
// Runs `wake` on a thread of its own whenever a signal arrives; an empty function stops it.
void setSignalWaker(std::function<void()> wake);

}  // namespace desktop
