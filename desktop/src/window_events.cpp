#include "window_events.h"

#include <SDL.h>

#include <thread>

namespace desktop {

namespace {
std::thread::id mainThread;
}

WindowEvents::WindowEvents(std::function<void(bool)> change) : change_(std::move(change)) {
    mainThread = std::this_thread::get_id();
    SDL_AddEventWatch(&WindowEvents::watch, this);
}

WindowEvents::~WindowEvents() {
    SDL_DelEventWatch(&WindowEvents::watch, this);
}

int WindowEvents::watch(void* self, SDL_Event* event) {
    // Events pushed from other threads run their watchers there; the game is main-thread only.
    if (event->type != SDL_WINDOWEVENT || std::this_thread::get_id() != mainThread) return 1;
    auto* events = static_cast<WindowEvents*>(self);
    switch (event->window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            events->change_(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            events->change_(false);
            break;
        default:
            break;
    }
    return 1;
}

void WindowEvents::requestQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

}  // namespace desktop
