#include "fonts.h"

#include <SDL_ttf.h>

#include <list>
#include <map>
#include <set>
#include <tuple>

#include "engine/files.h"
#include "engine/log.h"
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
        return kEntryBytes + (t ? t->native().bytes(t->pixelWidth(), t->pixelHeight()) : 0);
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
}  // namespace

FontMetrics fontMetrics(const std::string& file, int px) {
    TTF_Font* f = openFont(file, px);
    if (!f) return {};
    return {true, TTF_FontLineSkip(f), TTF_FontHeight(f)};
}

int textWidth(const std::string& file, int px, const std::string& text) {
    TTF_Font* f = openFont(file, px);
    if (!f || text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// White pixels of the text, or nullptr (and a log line).
SDL_Surface* renderText(const std::string& file, int px, const std::string& text) {
    TTF_Font* f = openFont(file, px);
    if (!f) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        logf("engine: text cannot be rendered: %s", TTF_GetError());
        return nullptr;
    }
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return conv;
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
