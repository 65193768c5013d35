/*
 * Loads pictures, caches them by name and manages the two forms a texture can take: a surface in
 * memory and a renderer copy. loadTexture records the full size and a way to read the file again,
 * so both forms can be dropped and remade when drawn. The picture scale decides how many pixels
 * are held, without changing the size a texture reports. Idle pictures are trimmed by least recent
 * use, and the set of uploaded textures lets all renderer copies be released together.
 * SpriteFrameCache cuts named frames out of atlas pictures loaded the same way.
 */
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/plist.h"
#include "picture_scale.h"
#include "resource_rw.h"
#include "sdl_libs.h"
#include "texture_native.h"

namespace engine {

namespace {
bool gKeepPixels = false;
float gPictureScale = 1;

std::set<Texture::Native*>& uploaded() {
    // Allocated and not freed, so a texture destroyed while the program exits can still remove
    // itself from the set.
    static auto* s = new std::set<Texture::Native*>;
    return *s;
}

// Pictures by file name. Those that nothing else holds any more stay for a while, so a screen
// shown again finds them, within a budget of the memory they hold; the oldest go first.
struct CachedPicture {
    TexturePtr texture;
    std::uint64_t lastUse = 0;
};
constexpr std::size_t kIdlePictureBytes = 16u << 20;
// Counts uses rather than time: loadTexture raises it on a hit and on an insertion, so a smaller
// lastUse means used longer ago.
std::uint64_t gUseClock = 0;

std::map<std::string, CachedPicture>& textureCache() {
    static auto* m = new std::map<std::string, CachedPicture>;
    return *m;
}

bool idle(const CachedPicture& p) {
    // One owner means the cache's own pointer is the last one left.
    return p.texture.use_count() == 1;
}

std::size_t bytesOf(const TexturePtr& t) {
    return t->native().bytes();
}

SDL_Surface* loadSurface(const std::string& path) {
    sdl::ensureImageLib();
    SDL_RWops* rw = sdl::openResource(path, "picture");
    // The 1 makes SDL_image close the stream, also when decoding fails, so it must not be closed
    // again here.
    SDL_Surface* raw = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!raw) return nullptr;
    // One pixel format for everything keeps the renderer and screenshots simple.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return conv;
}

int heldSize(int size) {
    // Rounded, and at least 1 so that a thin picture does not vanish: at scale 0.5 a size of 101
    // gives 51, and at 1/64 a size of 3 gives 1.
    return std::max(1, static_cast<int>(std::lround(size * gPictureScale)));
}

// `s` (the pixels of `t`) reduced to the picture scale when it is larger; `s` is taken over.
SDL_Surface* atPictureScale(const Texture& t, SDL_Surface* s) {
    const int w = heldSize(t.pixelWidth()), h = heldSize(t.pixelHeight());
    if (!s || (s->w <= w && s->h <= h)) return s;
    // The surface may already be small enough in one direction, so the minimum keeps that side
    // from being enlarged.
    SDL_Surface* reduced = sdl::scaleSurfaceDown(s, std::min(w, s->w), std::min(h, s->h));
    if (!reduced) return s;  // drawn at full size rather than not at all
    SDL_FreeSurface(s);
    return reduced;
}

// A picture held smaller than the picture scale asks for, that can be read again.
bool belowPictureScale(Texture& t) {
    const Texture::Native& n = t.native();
    // Without a reload there is nothing better to fetch. A picture 400 wide held at 200 falls
    // short once the scale is 0.75, which asks for 300; lowering the scale does not make it fall
    // short.
    return n.picture && n.reload &&
           (n.width < std::min(t.pixelWidth(), heldSize(t.pixelWidth())) ||
            n.height < std::min(t.pixelHeight(), heldSize(t.pixelHeight())));
}

void hold(Texture::Native& n, SDL_Surface* s) {
    // The old surface is not freed here; callers free or replace it first. A null surface leaves
    // the sizes as they were.
    n.surface = s;
    if (s) {
        n.width = s->w;
        n.height = s->h;
    }
}
}  // namespace

Texture::Native::~Native() {
    if (gpu) {
        SDL_DestroyTexture(gpu);
        // releaseGpuTextures would otherwise follow a pointer to a destroyed object.
        uploaded().erase(this);
    }
    if (surface) SDL_FreeSurface(surface);
}

std::size_t Texture::Native::bytes() const {
    std::size_t total = 0;
    // The pitch is the real length of a row with its padding. The renderer copy is estimated at 4
    // bytes a pixel: 512 by 256 counts as 524288.
    if (surface) total += static_cast<std::size_t>(surface->pitch) * surface->h;
    if (gpu) total += static_cast<std::size_t>(width) * height * 4;
    return total;
}

Texture::Texture(std::string name, int w, int h)
    : name_(std::move(name)), width_(w), height_(h), native_(std::make_unique<Native>()) {}

Texture::~Texture() = default;

namespace sdl {
void setKeepPixels(bool keep) {
    gKeepPixels = keep;
}
bool keepPixels() {
    return gKeepPixels;
}

TexturePtr textureFromSurface(const std::string& name, SDL_Surface* surface) {
    // `surface` must not be null, as its size is read at once. No reload is set, so its pixels
    // stay after upload unless the caller adds one.
    auto t = std::make_shared<Texture>(name, surface->w, surface->h);
    hold(t->native(), surface);
    return t;
}

SDL_Surface* surfaceOf(Texture& t) {
    Texture::Native& n = t.native();
    // Enlarging a reduced surface would not bring back detail, so it is freed and the file is read
    // again. If that read fails, the result is nullptr.
    if (n.surface && belowPictureScale(t)) {
        SDL_FreeSurface(n.surface);
        n.surface = nullptr;
    }
    if (!n.surface && n.reload) hold(n, n.reload());
    // Pixels kept from before the window's scale was known are reduced before they are drawn.
    if (n.picture && n.surface) hold(n, atPictureScale(t, n.surface));
    return n.surface;
}

bool heldBelowPictureScale(Texture& t) {
    const Texture::Native& n = t.native();
    return n.picture && n.gpu && belowPictureScale(t);
}

void dropRendererCopy(Texture& t) {
    Texture::Native& n = t.native();
    if (!n.gpu) return;
    SDL_DestroyTexture(n.gpu);
    // The set must lose the entry as well, or a later release would destroy a null texture for it.
    uploaded().erase(&n);
    n.gpu = nullptr;
}

void trimPictureCaches() {
    trimTextCache();
    auto& cache = textureCache();
    std::size_t idleBytes = 0;
    for (const auto& [name, picture] : cache)
        if (idle(picture)) idleBytes += bytesOf(picture.texture);
    // With idle pictures of 6, 6 and 8 MiB the sum of 20 is over the budget of 16; dropping the
    // oldest 6 leaves 14 and ends the loop.
    while (idleBytes > kIdlePictureBytes) {
        auto oldest = cache.end();
        for (auto it = cache.begin(); it != cache.end(); ++it)
            if (idle(it->second) && bytesOf(it->second.texture) > 0 &&
                (oldest == cache.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == cache.end()) break;
        // Subtracted before the erase, which destroys the texture whose size is read.
        idleBytes -= bytesOf(oldest->second.texture);
        cache.erase(oldest);
    }
}

void dropIdleCaches() {
    clearTextCache();
    auto& cache = textureCache();
    for (auto it = cache.begin(); it != cache.end();) {
        if (idle(it->second))
            it = cache.erase(it);
        else
            ++it;
    }
}

void registerGpuTexture(Texture::Native* n) {
    uploaded().insert(n);
}

void releaseGpuTextures() {
    for (Texture::Native* n : uploaded()) {
        SDL_DestroyTexture(n->gpu);
        // Cleared so that the next draw makes a new copy and the destructor does not destroy this
        // one twice.
        n->gpu = nullptr;
    }
    uploaded().clear();
}
}  // namespace sdl

TexturePtr loadTexture(const std::string& file) {
    auto& cache = textureCache();
    // The key is the name as asked for, not the resolved path. Failures are not stored, so a
    // missing picture is looked for again on the next call.
    if (auto it = cache.find(file); it != cache.end()) {
        it->second.lastUse = ++gUseClock;
        return it->second.texture;
    }
    std::string path = files().fullPathFor(file);
    if (path.empty()) {
        logf("engine: picture \"%s\" not found", file.c_str());
        return nullptr;
    }
    SDL_Surface* s = loadSurface(path);
    if (!s) {
        logf("engine: picture \"%s\" cannot be read: %s", file.c_str(), IMG_GetError());
        return nullptr;
    }
    // The size is taken before any reduction, so layout and frame rectangles do not depend on the
    // picture scale.
    auto t = std::make_shared<Texture>(file, s->w, s->h);
    Texture::Native& n = t->native();
    n.picture = true;
    // Captures the path alone; capturing the shared pointer would make the texture own itself and
    // stay alive.
    n.reload = [path] { return loadSurface(path); };
    n.width = s->w;
    n.height = s->h;
    if (sdl::keepPixels())
        hold(n, atPictureScale(*t, s));
    else
        SDL_FreeSurface(s);
    cache[file] = CachedPicture{t, ++gUseClock};
    return t;
}

void clearTextureCache() {
    // Textures held elsewhere live on, but loading the same name again then makes a second,
    // separate texture.
    textureCache().clear();
}

void setPictureScale(float scale) {
    // Held pixels are left alone here and adjust when next drawn. A scale of 1.5 becomes 1, so
    // pictures are not enlarged, and 0 becomes 1/64.
    gPictureScale = std::clamp(scale, 1.0f / 64, 1.0f);
}

float pictureScale() {
    return gPictureScale;
}

Size heldPixelSize(Texture& t) {
    const Texture::Native& n = t.native();
    // The recorded size outlives dropped pixels, so it is reported only while a surface or a copy
    // exists.
    if (!n.surface && !n.gpu) return {0, 0};
    return {static_cast<float>(n.width), static_cast<float>(n.height)};
}

PictureCacheStats pictureCacheStats() {
    PictureCacheStats stats;
    for (const auto& [name, picture] : textureCache()) {
        ++stats.pictures;
        if (idle(picture)) stats.idlePictureBytes += bytesOf(picture.texture);
    }
    stats.idlePictureBudget = kIdlePictureBytes;
    stats.texts = sdl::textCacheEntries();
    stats.textBytes = sdl::textCacheBytes();
    stats.textBudget = sdl::textCacheBudget();
    stats.rendererCopies = uploaded().size();
    return stats;
}

// --- sprite frames ------------------------------------------------------------------------

bool SpriteFrameCache::loadAtlas(const std::string& plistFile) {
    std::string path = files().fullPathFor(plistFile);
    if (path.empty()) {
        logf("engine: atlas \"%s\" not found", plistFile.c_str());
        return false;
    }
    // By name: under a relative resource folder (a phone's assets) the found path is no name
    // that the search paths could find again.
    std::optional<Value> root = readPlist(plistFile);
    if (!root || root->type() != Value::Type::Map) {
        logf("engine: atlas \"%s\" is not a property list dict", plistFile.c_str());
        return false;
    }
    const ValueMap& m = root->asMap();
    auto tex = m.find("texture");
    auto frames = m.find("frames");
    if (tex == m.end() || frames == m.end() || frames->second.type() != Value::Type::Map) {
        logf("engine: atlas \"%s\" lacks \"texture\" or \"frames\"", plistFile.c_str());
        return false;
    }
    // The atlas picture lies beside the atlas, named the same way.
    std::string texturePath =
        (std::filesystem::path(plistFile).parent_path() / tex->second.asString()).string();
    TexturePtr texture = loadTexture(texturePath);
    if (!texture) return false;
    int skipped = 0;
    for (const auto& [name, entry] : frames->second.asMap()) {
        const ValueMap& f = entry.asMap();
        auto num = [&](const char* k, int& out) {
            auto it = f.find(k);
            if (it == f.end()) return false;
            out = it->second.asInt();
            return true;
        };
        int x, y, w, h;
        // The numbers are read before they are compared, and a missing one ends the test early. In
        // a picture 100 wide, x 60 with w 50 reaches 110 and is skipped; the other frames still
        // load.
        if (!num("x", x) || !num("y", y) || !num("w", w) || !num("h", h) || x < 0 || y < 0 ||
            w <= 0 || h <= 0 || x + w > texture->pixelWidth() || y + h > texture->pixelHeight()) {
            ++skipped;
            continue;
        }
        auto frame = std::make_shared<SpriteFrame>();
        frame->name = name;
        frame->texture = texture;
        frame->pixelRect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                static_cast<float>(h));
        // A frame of the same name from an earlier atlas is replaced. Stored frames share the
        // texture, which keeps the atlas picture from counting as idle.
        frames_[name] = frame;
    }
    if (skipped > 0)
        logf("engine: atlas \"%s\": %d frame(s) with a bad rectangle skipped", plistFile.c_str(),
             skipped);
    return true;
}

SpriteFramePtr SpriteFrameCache::frame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::add(SpriteFramePtr frame) {
    if (frame) frames_[frame->name] = std::move(frame);
}

SpriteFrameCache& spriteFrames() {
    static auto* c = new SpriteFrameCache;
    return *c;
}

}  // namespace engine
