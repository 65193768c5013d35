// TrueType fonts, one open font per file and pixel size, and pictures of text rendered in white
// (the label tints them per run), cached by font, size and string.
#pragma once

#include <string>
#include <string_view>

#include "engine/texture.h"

namespace engine::sdl {

struct FontMetrics {
    bool ok = false;
    int lineSkip = 0;  // pixels from one baseline to the next
    int height = 0;
};

FontMetrics fontMetrics(const std::string& fontFile, int pixelSize);
// Width of one line in pixels (0 when the font cannot be opened).
int textWidth(const std::string& fontFile, int pixelSize, const std::string& text);
// Whether the face has a glyph of its own for every character of `text` (well-formed UTF-8).
// True when the face cannot be opened: nothing is known to be missing then.
bool hasGlyphs(const std::string& fontFile, int pixelSize, std::string_view text);
// nullptr for an empty string or a missing font.
TexturePtr textTexture(const std::string& fontFile, int pixelSize, const std::string& text);
void closeFonts();

}  // namespace engine::sdl
