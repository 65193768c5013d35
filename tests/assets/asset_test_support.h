// Shared set-up of the asset suites: the manifest, and the engine's file lookup pointed at the
// generated resources with the game's own search paths.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "manifest.h"

namespace assettest {

const assetgen::Manifest& manifest();
// The resource root the tests read (BLOCKGAME_RESOURCES), with the game's search paths set.
std::filesystem::path resourceRoot();

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
// Decodes an image file as 32-bit RGBA; null when it cannot.
Surface loadRgba(const std::string& path);
// Alpha of pixel (x, y) of an RGBA32 surface.
int alphaAt(const SDL_Surface* s, int x, int y);

}  // namespace assettest
