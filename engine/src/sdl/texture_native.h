// The SDL side of a texture: the decoded pixels (kept unless the backend draws nothing) and the
// renderer's copy, made on first draw.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/texture.h"

namespace engine {

struct Texture::Native {
    std::string path;  // where the pixels can be read again ("" for rendered text)
    SDL_Surface* surface = nullptr;
    SDL_Texture* gpu = nullptr;
    ~Native();
};

namespace sdl {
// Whether decoded pixels are kept after reading a picture's size (false in null mode).
void setKeepPixels(bool keep);
bool keepPixels();
// A texture owning `surface` (taken over).
TexturePtr textureFromSurface(const std::string& name, SDL_Surface* surface);
// Pixels of `t`, read again from its file when they were dropped; nullptr when unavailable.
SDL_Surface* surfaceOf(Texture& t);
// Every renderer copy is destroyed (before the renderer goes away).
void releaseGpuTextures();
void registerGpuTexture(Texture::Native* n);
}  // namespace sdl

}  // namespace engine
