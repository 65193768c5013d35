// The window's minimise and restore, which the engine's event loop does not turn into anything:
// watched here (without taking the events from the engine) and turned into the application
// going to the background and back. Only a minimised or hidden window is in the background: a
// window that merely lost the focus still shows the game, so an alt-tab neither saves nor
// pauses. Also F11, which switches fullscreen.
#pragma once

#include <functional>

union SDL_Event;

namespace desktop {

class WindowEvents {
public:
    // `change(true)` when the window is minimised or hidden, `change(false)` when it is shown
    // again; `fullscreen()` on F11 (run as a main-thread task, outside the event pump).
    // Called on the main thread only.
    WindowEvents(std::function<void(bool background)> change, std::function<void()> fullscreen);
    ~WindowEvents();
    WindowEvents(const WindowEvents&) = delete;
    WindowEvents& operator=(const WindowEvents&) = delete;

    // Asks the window loop to end (from any thread): the engine ends at its next poll.
    static void requestQuit();

private:
    static int watch(void* self, SDL_Event* event);
    std::function<void(bool)> change_;
    std::function<void()> fullscreen_;
};

}  // namespace desktop
