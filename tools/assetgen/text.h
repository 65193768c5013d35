// Rendered text for the pictures: SDL_ttf coverage masks painted onto a canvas.
#pragma once

#include <string>

#include "canvas.h"

namespace assetgen {

struct TextStyle {
    std::string font;  // font file path
    float size = 24;   // point size in design units
    Paint paint = Rgba{1, 1, 1, 1};
    float maxWidth = 0;  // shrink the size until the text fits (0: no limit)
    float shadowDy = 0;  // soft drop shadow below the text (0: none)
    Rgba shadowColour = Rgba{0, 0, 0, 0.45f};
    float lineSpacing = 0;  // extra units between lines
};

// Opens SDL_ttf; false (with a message) when it cannot start.
bool initText();
void shutdownText();

// Width and height in design units of `text` in `style` on a canvas of `scale`.
void measureText(const TextStyle& style, float scale, const std::string& text, float* w, float* h);

// Draws `text` (lines split at '\n', centred on each other) so that the point (ax, ay) of its
// box, as fractions with y down, lands on (x, y). Returns the box height.
float drawText(Canvas& canvas, const TextStyle& style, const std::string& text, float x, float y,
               float ax = 0.5f, float ay = 0.5f);

}  // namespace assetgen
