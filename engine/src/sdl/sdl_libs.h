// SDL_image and SDL_ttf are started once, on first use, whatever the backend mode: the null
// mode still reads pictures for their sizes and measures text.
#pragma once

namespace engine::sdl {

void ensureImageLib();
// False when SDL_ttf could not start (then no text is measured or drawn).
bool ensureTtfLib();

}  // namespace engine::sdl
