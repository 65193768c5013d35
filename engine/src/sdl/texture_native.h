// The SDL side of a texture: the decoded pixels (kept unless the backend draws nothing, and only
// until the renderer has its own copy) and the renderer's copy, made on first draw.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <string>

#include "engine/texture.h"

namespace engine {

struct Texture::Native {
    // Makes the pixels again (reads the file, renders the text), so that they need not be kept
    // once the renderer has its copy; empty when they cannot be made again.
    std::function<SDL_Surface*()> reload;
    SDL_Surface* surface = nullptr;
    SDL_Texture* gpu = nullptr;
    // A picture read from a file: kept at the scale the window shows it (texts are made at the
    // size they are shown already).
    bool picture = false;
    // The size of the pixels held (the surface, or the renderer's copy made from it): the
    // texture's own size, or less for a picture reduced to the window's scale.
    int width = 0;
    int height = 0;
    ~Native();
    // The memory this texture holds now: its pixels and the renderer's copy.
    std::size_t bytes() const;
};

namespace sdl {
// Whether decoded pixels are kept after reading a picture's size (false in null mode).
void setKeepPixels(bool keep);
bool keepPixels();
// A texture owning `surface` (taken over).
TexturePtr textureFromSurface(const std::string& name, SDL_Surface* surface);
// Pixels of `t`, read again from its file when they were dropped, a picture at the picture
// scale; nullptr when unavailable.
SDL_Surface* surfaceOf(Texture& t);
// Whether `t` is a picture whose renderer copy is smaller than the picture scale asks for.
bool heldBelowPictureScale(Texture& t);
// The renderer's copy of `t` goes (it is made again on the next draw).
void dropRendererCopy(Texture& t);
// Every renderer copy is destroyed (before the renderer goes away).
void releaseGpuTextures();
void registerGpuTexture(Texture::Native* n);
// Brings the picture caches back within their budgets; at the start of a frame, when no texture
// is waiting in a half-drawn batch.
void trimPictureCaches();
// Low memory: every idle picture and every cached text goes (what is on screen is made again
// from its source as it is drawn).
void dropIdleCaches();
// The text part of it (fonts.cpp).
void trimTextCache();
void clearTextCache();
std::size_t textCacheBytes();
std::size_t textCacheEntries();
std::size_t textCacheBudget();
}  // namespace sdl

}  // namespace engine
