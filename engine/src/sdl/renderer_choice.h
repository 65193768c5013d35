// Makes the window's renderer as chooseWindowRenderer (engine/renderer_choice.h) says.
#pragma once

#include <SDL.h>

namespace engine::sdl {

// The renderer for `window` (nullptr and SDL's error when none could be made).
SDL_Renderer* createWindowRenderer(SDL_Window* window);

}  // namespace engine::sdl
