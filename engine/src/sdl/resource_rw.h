// The SDL_RWops of a resource, for the SDL libraries' own readers (IMG_Load_RW, TTF_OpenFontRW,
// Mix_LoadWAV_RW), which take it over and close it.
#pragma once

#include <SDL_rwops.h>

#include <string>

namespace engine::sdl {

// nullptr (and a log line naming `what`) when it cannot be opened.
SDL_RWops* openResource(const std::string& path, const char* what);

}  // namespace engine::sdl
