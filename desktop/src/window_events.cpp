/*
 * Listens to SDL's events through a watch, passing window changes straight to one callback and
 * queueing the other for F11. The constructor takes its own thread for the main one, so it must
 * run there, and the watch stays registered until the destructor. Events seen on other threads are
 * ignored.
 */
#include "window_events.h"

#include <SDL.h>

#include <thread>

#include <engine/scheduler.h>

namespace desktop {

namespace {
std::thread::id mainThread;
}

WindowEvents::WindowEvents(std::function<void(bool)> change, std::function<void()> fullscreen)
    : change_(std::move(change)), fullscreen_(std::move(fullscreen)) {
    // Set before the watch is added, since watch compares against it from its first event on.
    mainThread = std::this_thread::get_id();
    SDL_AddEventWatch(&WindowEvents::watch, this);
}

WindowEvents::~WindowEvents() {
    // SDL finds the watch by function and pointer together, so both must match those given in the
    // constructor.
    SDL_DelEventWatch(&WindowEvents::watch, this);
}

int WindowEvents::watch(void* self, SDL_Event* event) {
    // Events pushed from other threads run their watchers there; the game is main-thread only.
    if (std::this_thread::get_id() != mainThread) return 1;
    auto* events = static_cast<WindowEvents*>(self);
    if (event->type == SDL_KEYDOWN && event->key.keysym.sym == SDLK_F11 && !event->key.repeat) {
        if (events->fullscreen_) engine::mainScheduler().performInMainThread(events->fullscreen_);
        return 1;
    }
    if (event->type != SDL_WINDOWEVENT) return 1;
    switch (event->window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // Called at once and without the empty check that fullscreen_ gets, so change_ must
            // hold a function.
            events->change_(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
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
