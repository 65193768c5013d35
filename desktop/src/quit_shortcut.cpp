#include "quit_shortcut.h"

#include <SDL.h>

#include "window_events.h"

namespace desktop {

QuitShortcut::QuitShortcut() {
    SDL_AddEventWatch(&QuitShortcut::watch, this);
}

QuitShortcut::~QuitShortcut() {
    SDL_DelEventWatch(&QuitShortcut::watch, this);
}

bool QuitShortcut::matches(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_q &&
           (event.key.keysym.mod & KMOD_CTRL) != 0;
}

int QuitShortcut::watch(void*, SDL_Event* event) {
    // The quit event goes through the engine's loop like a closed window, which ends the loop;
    // the program then saves on its way out.
    if (matches(*event)) WindowEvents::requestQuit();
    return 1;
}

}  // namespace desktop
