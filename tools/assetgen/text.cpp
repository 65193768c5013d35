// Text masks through SDL_ttf, one font object per file and pixel size.
#include "text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

namespace assetgen {

namespace {

// SDL_ttf and FreeType are not made for concurrent use; pictures are drawn on several threads,
// so every call into them goes through this lock.
std::recursive_mutex& ttfLock() {
    // Created on the first call, which C++ makes thread-safe. It is recursive because drawText
    // holds it while calling measureText, which takes it again; a plain mutex would deadlock
    // there.
    static std::recursive_mutex m;
    return m;
}

// The map owns the open fonts until shutdownText closes them. It has no lock of its own, so a
// caller must already hold ttfLock().
std::map<std::pair<std::string, int>, TTF_Font*>& fontCache() {
    static std::map<std::pair<std::string, int>, TTF_Font*> cache;
    return cache;
}

// Call with ttfLock() held. The returned pointer is borrowed from the cache and must not be closed
// by the caller; it is never null, since a font that does not open ends the program.
TTF_Font* fontFor(const std::string& path, int px) {
    auto key = std::make_pair(path, px);
    auto& cache = fontCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    if (!f) {
        // Without its fonts the artwork would silently lose its words: stop the build.
        std::fprintf(stderr, "assetgen: cannot open font %s: %s\n", path.c_str(), TTF_GetError());
        std::exit(2);
    }
    // Set once, before the font enters the cache, so measuring and drawing at one size use the
    // same glyph widths.
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    cache[key] = f;
    return f;
}

// Gives at least one line, so lines.size() - 1 cannot wrap below zero in measureText. An empty
// text gives one empty line, and "a\n" gives "a" and an empty line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string::npos ? nl : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

// The text is rendered in white because only its alpha is kept, as coverage from 0 to 1; the
// colour comes later from the paint. An empty line or a failed SDL call gives an untouched Mask.
Mask renderLine(TTF_Font* font, const std::string& line) {
    Mask m;
    if (line.empty()) return m;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return m;
    // RGBA32 means the byte order R, G, B, A on every platform, which is why the loop below finds
    // alpha at byte 3 of each pixel.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) return m;
    m.w = c->w, m.h = c->h;
    m.a.resize(static_cast<size_t>(m.w) * m.h);
    SDL_LockSurface(c);
    for (int y = 0; y < m.h; ++y) {
        // Rows are stepped by pitch, as SDL may pad a row beyond four bytes per pixel.
        const auto* row = static_cast<const unsigned char*>(c->pixels) + y * c->pitch;
        for (int x = 0; x < m.w; ++x)
            m.a[static_cast<size_t>(y) * m.w + x] = static_cast<float>(row[x * 4 + 3]) / 255.0f;
    }
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return m;
}

// The size actually used: shrunk in small steps until the widest line fits.
int fittedPixels(const TextStyle& style, float scale, const std::vector<std::string>& lines) {
    int px = std::max(1, static_cast<int>(std::lround(style.size * scale)));
    if (style.maxWidth <= 0) return px;
    // Integer division rounds down, so each turn drops at least one pixel and the loop must end:
    // 40 gives 38, then 36, then 34. At 4 pixels or less it gives up, and the text may still be
    // wider than maxWidth. Each size tried stays open in the font cache.
    while (px > 4) {
        TTF_Font* f = fontFor(style.font, px);
        int widest = 0;
        for (const auto& l : lines) {
            int w = 0, h = 0;
            if (!l.empty() && TTF_SizeUTF8(f, l.c_str(), &w, &h) == 0) widest = std::max(widest, w);
        }
        if (static_cast<float>(widest) <= style.maxWidth * scale) break;
        px = px * 19 / 20;
    }
    return px;
}

}  // namespace

// Must succeed before any text is measured or drawn.
bool initText() {
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "assetgen: SDL_ttf does not start: %s\n", TTF_GetError());
        return false;
    }
    return true;
}

void shutdownText() {
    std::lock_guard<std::recursive_mutex> lock(ttfLock());
    // Fonts are closed before TTF_Quit, which ends the library they belong to, and the map is
    // cleared so no closed font can be handed out again.
    for (auto& [key, f] : fontCache()) TTF_CloseFont(f);
    fontCache().clear();
    TTF_Quit();
}

void measureText(const TextStyle& style, float scale, const std::string& text, float* w, float* h) {
    std::lock_guard<std::recursive_mutex> lock(ttfLock());
    auto lines = splitLines(text);
    TTF_Font* f = fontFor(style.font, fittedPixels(style, scale, lines));
    int widest = 0;
    for (const auto& l : lines) {
        int lw = 0, lh = 0;
        if (!l.empty() && TTF_SizeUTF8(f, l.c_str(), &lw, &lh) == 0) widest = std::max(widest, lw);
    }
    // This skip is in pixels; the division by scale comes at the end. Three lines with a skip of
    // 30, a font height of 28 and a scale of 2 are (30 * 2 + 28) / 2 = 44 units high.
    float skip = static_cast<float>(TTF_FontLineSkip(f)) + style.lineSpacing * scale;
    *w = static_cast<float>(widest) / scale;
    *h = (skip * static_cast<float>(lines.size() - 1) + static_cast<float>(TTF_FontHeight(f))) /
         scale;
}

float drawText(Canvas& canvas, const TextStyle& style, const std::string& text, float x, float y,
               float ax, float ay) {
    std::lock_guard<std::recursive_mutex> lock(ttfLock());
    float s = canvas.scale();
    auto lines = splitLines(text);
    TTF_Font* f = fontFor(style.font, fittedPixels(style, s, lines));
    float w = 0, h = 0;
    // Fits the same lines at the same scale again, so it arrives at the size of `f` and the box
    // matches what is drawn.
    measureText(style, s, text, &w, &h);
    float skip = (static_cast<float>(TTF_FontLineSkip(f)) + style.lineSpacing * s) / s;
    float top = y - ay * h, left = x - ax * w;
    for (size_t i = 0; i < lines.size(); ++i) {
        Mask m = renderLine(f, lines[i]);
        // A blank line draws nothing but still takes its height, because the line's position comes
        // from `i`.
        if (m.w == 0) continue;
        float lw = static_cast<float>(m.w) / s;
        float lx = left + (w - lw) * 0.5f, ly = top + skip * static_cast<float>(i);
        if (style.shadowDy > 0) {
            // Pad the mask so the blur can spread beyond the glyphs.
            int pad = static_cast<int>(std::ceil(style.shadowDy * s * 1.5f)) + 2;
            Mask sh;
            sh.w = m.w + 2 * pad, sh.h = m.h + 2 * pad;
            sh.a.assign(static_cast<size_t>(sh.w) * sh.h, 0.0f);
            for (int yy = 0; yy < m.h; ++yy)
                for (int xx = 0; xx < m.w; ++xx)
                    sh.a[static_cast<size_t>(yy + pad) * sh.w + xx + pad] = m.at(xx, yy);
            // With shadowDy 4 at scale 2 the pad is 14 pixels and the blur radius 4. The shadow
            // mask is then placed back by the pad, so its glyphs sit straight below the real ones,
            // and it is drawn first so the text covers it.
            blur(sh, std::max(1, static_cast<int>(style.shadowDy * s * 0.5f)));
            canvas.drawMask(sh, lx - static_cast<float>(pad) / s,
                            ly + style.shadowDy - static_cast<float>(pad) / s, style.shadowColour);
        }
        Paint p = style.paint;
        canvas.drawMask(m, lx, ly, p);
    }
    return h;
}

}  // namespace assetgen
