// The window's minimise, restore and focus changes, which the engine's event loop does not turn
// into anything: watched here (without taking the events from the engine) and turned into the
// application going to the background and back.
#pragma once

#include <functional>

union SDL_Event;

namespace desktop {

class WindowEvents {
public:
    // `change(true)` when the window is minimised or loses focus, `change(false)` when it is
    // shown again with focus. Called on the main thread only.
    explicit WindowEvents(std::function<void(bool background)> change);
    ~WindowEvents();
    WindowEvents(const WindowEvents&) = delete;
    WindowEvents& operator=(const WindowEvents&) = delete;

    // Asks the window loop to end (from any thread): the engine ends at its next poll.
    static void requestQuit();

private:
    static int watch(void* self, SDL_Event* event);
    std::function<void(bool)> change_;
};

}  // namespace desktop
