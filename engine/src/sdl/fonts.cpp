#include "fonts.h"

#include <SDL_ttf.h>

#include <map>
#include <set>
#include <tuple>

#include "engine/files.h"
#include "engine/log.h"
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
std::map<TextKey, TexturePtr>& texts() {
    static auto* m = new std::map<TextKey, TexturePtr>;
    return *m;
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
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), px);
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

TexturePtr textTexture(const std::string& file, int px, const std::string& text) {
    if (text.empty()) return nullptr;
    auto key = TextKey{file, px, text};
    auto& m = texts();
    if (auto it = m.find(key); it != m.end()) return it->second;
    TTF_Font* f = openFont(file, px);
    if (!f) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        logf("engine: text cannot be rendered: %s", TTF_GetError());
        m[key] = nullptr;
        return nullptr;
    }
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!conv) return nullptr;
    TexturePtr t = textureFromSurface(text, conv);
    // A long-running game shows many different score texts; keep the cache bounded.
    if (m.size() > 2000) m.clear();
    m[key] = t;
    return t;
}

void closeFonts() {
    texts().clear();
    for (auto& [k, f] : fonts())
        if (f) TTF_CloseFont(f);
    fonts().clear();
}

}  // namespace engine::sdl
