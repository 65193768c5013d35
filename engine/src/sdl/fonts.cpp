#include "fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/text_wrap.h"
#include "resource_rw.h"
#include "sdl_libs.h"
#include "texture_native.h"

namespace engine::sdl {

namespace {
using FontKey = std::pair<std::string, int>;
using TextKey = std::tuple<std::string, int, std::string>;

std::map<FontKey, TTF_Font*>& fonts() {
    static auto* m = new std::map<FontKey, TTF_Font*>;
    return *m;
}
// Rendered texts, most recently drawn first, within a budget of the memory they hold. A label
// draws its text from here every frame, so what is on screen stays; a score that changed is
// soon gone.
constexpr std::size_t kTextBytes = 4u << 20;
// A text that could not be rendered is remembered too; it still counts, so failures cannot pile up.
constexpr std::size_t kEntryBytes = 64;

struct CachedText {
    TexturePtr texture;
    std::list<TextKey>::iterator use;
};

struct TextCache {
    std::map<TextKey, CachedText> entries;
    std::list<TextKey> order;
    std::size_t bytes = 0;

    std::size_t bytesOf(const TexturePtr& t) const {
        return kEntryBytes + (t ? t->native().bytes() : 0);
    }
    void clear() {
        entries.clear();
        order.clear();
        bytes = 0;
    }
};

TextCache& texts() {
    static auto* c = new TextCache;
    return *c;
}
std::set<std::string>& reported() {
    static auto* s = new std::set<std::string>;
    return *s;
}

TTF_Font* openFont(const std::string& file, int px) {
    if (px <= 0 || !ensureTtfLib()) return nullptr;
    auto key = FontKey{file, px};
    auto& m = fonts();
    if (auto it = m.find(key); it != m.end()) return it->second;
    std::string path = files().fullPathFor(file);
    SDL_RWops* rw = path.empty() ? nullptr : openResource(path, "font");
    // The font reads from its stream as glyphs are needed; it closes the stream itself.
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
    if (!f && reported().insert(file).second)
        logf("engine: font \"%s\" cannot be opened", file.c_str());
    m[key] = f;  // a missing font is remembered too, so it is not looked for every frame
    return f;
}

// Where a face has no glyph for a character, it comes from this one (Debian's DejaVu Sans,
// installed by scripts/setup) rather than as an empty box. Without it, such characters stay as
// they are and text boxes refuse them.
constexpr const char* kFallbackFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The code point at `i` of well-formed UTF-8, and the byte after it in `next`.
std::uint32_t codePointAt(std::string_view text, std::size_t i, std::size_t& next) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t n = utf8::sequenceLength(lead);
    std::uint32_t cp = n == 1 ? lead : lead & (0xFFu >> (n + 1));
    for (std::size_t k = 1; k < n && i + k < text.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    next = std::min(text.size(), i + n);
    return cp;
}

// A stretch of text drawn with one face.
struct FaceRun {
    TTF_Font* font;
    std::string text;
};

// The text split into runs of the face and of the fallback face, for the characters the face
// lacks and the fallback has. One run of the face when it has every glyph.
std::vector<FaceRun> faceRuns(TTF_Font* face, int px, std::string_view text) {
    std::vector<FaceRun> runs;
    TTF_Font* fallback = nullptr;
    bool fallbackTried = false;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t next = i;
        const std::uint32_t cp = codePointAt(text, i, next);
        TTF_Font* use = face;
        if (cp != '\n' && !TTF_GlyphIsProvided32(face, cp)) {
            if (!fallbackTried) {
                fallbackTried = true;
                fallback = openFont(kFallbackFace, px);
            }
            if (fallback && TTF_GlyphIsProvided32(fallback, cp)) use = fallback;
        }
        if (runs.empty() || runs.back().font != use) runs.push_back({use, {}});
        runs.back().text.append(text.substr(i, next - i));
        i = next;
    }
    return runs;
}

}  // namespace

FontMetrics fontMetrics(const std::string& file, int px) {
    TTF_Font* f = openFont(file, px);
    if (!f) return {};
    return {true, TTF_FontLineSkip(f), TTF_FontHeight(f)};
}

int textWidth(const std::string& file, int px, const std::string& text) {
    TTF_Font* f = openFont(file, px);
    if (!f || text.empty()) return 0;
    int total = 0;
    for (const FaceRun& run : faceRuns(f, px, text)) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h) != 0) return 0;
        total += w;
    }
    return total;
}

bool hasGlyphs(const std::string& file, int px, std::string_view text) {
    TTF_Font* f = openFont(file, px);
    if (!f) return true;
    TTF_Font* fallback = nullptr;
    bool fallbackTried = false;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t next = i;
        const std::uint32_t cp = codePointAt(text, i, next);
        i = next;
        if (cp == '\n' || TTF_GlyphIsProvided32(f, cp)) continue;
        if (!fallbackTried) {
            fallbackTried = true;
            fallback = openFont(kFallbackFace, px);
        }
        if (!fallback || !TTF_GlyphIsProvided32(fallback, cp)) return false;
    }
    return true;
}

namespace {

SDL_Surface* renderRun(TTF_Font* f, const std::string& text) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        logf("engine: text cannot be rendered: %s", TTF_GetError());
        return nullptr;
    }
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return conv;
}

}  // namespace

// White pixels of the text, or nullptr (and a log line). Runs of the fallback face stand on the
// same baseline as the face's.
SDL_Surface* renderText(const std::string& file, int px, const std::string& text) {
    TTF_Font* f = openFont(file, px);
    if (!f) return nullptr;
    const std::vector<FaceRun> runs = faceRuns(f, px, text);
    if (runs.size() == 1) return renderRun(f, text);
    struct Piece {
        SDL_Surface* pixels;
        int ascent;
    };
    std::vector<Piece> pieces;
    int width = 0, ascent = 0, below = 0;
    bool ok = true;
    for (const FaceRun& run : runs) {
        SDL_Surface* p = renderRun(run.font, run.text);
        if (!p) {
            ok = false;
            break;
        }
        const int a = TTF_FontAscent(run.font);
        pieces.push_back({p, a});
        width += p->w;
        ascent = std::max(ascent, a);
        below = std::max(below, p->h - a);
    }
    SDL_Surface* out = nullptr;
    if (ok && width > 0) {
        out = SDL_CreateRGBSurfaceWithFormat(0, width, ascent + below, 32, SDL_PIXELFORMAT_RGBA32);
        if (out)
            SDL_FillRect(out, nullptr, 0);
        else
            logf("engine: text cannot be rendered: %s", SDL_GetError());
    }
    int x = 0;
    for (const Piece& p : pieces) {
        if (out) {
            SDL_SetSurfaceBlendMode(p.pixels, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, ascent - p.ascent, p.pixels->w, p.pixels->h};
            SDL_BlitSurface(p.pixels, nullptr, out, &at);
        }
        x += p.pixels->w;
        SDL_FreeSurface(p.pixels);
    }
    return out;
}

TexturePtr textTexture(const std::string& file, int px, const std::string& text) {
    if (text.empty()) return nullptr;
    auto key = TextKey{file, px, text};
    TextCache& cache = texts();
    if (auto it = cache.entries.find(key); it != cache.entries.end()) {
        cache.order.splice(cache.order.begin(), cache.order, it->second.use);
        return it->second.texture;
    }
    if (!openFont(file, px)) return nullptr;
    TexturePtr t;
    if (SDL_Surface* pixels = renderText(file, px, text)) {
        t = textureFromSurface(text, pixels);
        // Once drawn the renderer keeps the picture; the pixels are made again if it is lost.
        t->native().reload = [file, px, text] { return renderText(file, px, text); };
    }
    // Counted again when trimmed: the renderer's copy is made after this.
    cache.order.push_front(key);
    cache.entries.emplace(key, CachedText{t, cache.order.begin()});
    return t;
}

void trimTextCache() {
    TextCache& cache = texts();
    cache.bytes = 0;
    for (const auto& [key, entry] : cache.entries) cache.bytes += cache.bytesOf(entry.texture);
    while (cache.bytes > kTextBytes && !cache.order.empty()) {
        auto it = cache.entries.find(cache.order.back());
        cache.bytes -= cache.bytesOf(it->second.texture);
        cache.entries.erase(it);
        cache.order.pop_back();
    }
}

void clearTextCache() {
    texts().clear();
}

std::size_t textCacheBytes() {
    return texts().bytes;
}

std::size_t textCacheEntries() {
    return texts().entries.size();
}

std::size_t textCacheBudget() {
    return kTextBytes;
}

void closeFonts() {
    texts().clear();
    for (auto& [k, f] : fonts())
        if (f) TTF_CloseFont(f);
    fonts().clear();
}

}  // namespace engine::sdl
