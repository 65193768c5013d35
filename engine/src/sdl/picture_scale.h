// Pictures reduced to the size a window shows them: the artwork is made for the largest screens,
// and a small window holding it at full size spends most of its memory on pixels it never shows.
#pragma once

#include <SDL.h>

namespace engine::sdl {

// The scale to keep pictures at when the window shows `shown` output pixels per picture pixel: a
// power of two no larger than 1 with at least a quarter of headroom, so a window that grows a
// little keeps its pictures, and one that grows past it has them read again.
float pictureScaleStep(float shown);

// `src` (RGBA32) averaged down to width x height (each no larger than the source's): every
// output pixel is the alpha-weighted mean of the source area it covers, so edges against
// transparency keep their colour. nullptr when the surface cannot be made.
SDL_Surface* scaleSurfaceDown(SDL_Surface* src, int width, int height);

}  // namespace engine::sdl
