/*
 * Starts SDL_image and SDL_ttf inside function-local statics, so later calls reuse the first
 * outcome and a failed start is not tried again.
 */
#include "sdl_libs.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/log.h"

namespace engine::sdl {

void ensureImageLib() {
    static bool done = [] {
        int want = IMG_INIT_PNG | IMG_INIT_JPG;
        // IMG_Init returns the formats that are ready, so one missing format is enough to log.
        if ((IMG_Init(want) & want) != want) logf("engine: SDL_image init: %s", IMG_GetError());
        return true;
    }();
    (void)done;
}

bool ensureTtfLib() {
    static bool ok = [] {
        if (TTF_Init() != 0) {
            logf("engine: SDL_ttf init failed: %s", TTF_GetError());
            return false;
        }
        return true;
    }();
    return ok;
}

}  // namespace engine::sdl
