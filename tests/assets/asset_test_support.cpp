/*
 * Keeps one manifest for the process and points the engine's shared file lookup at the resource
 * folder, so a test must call resourceRoot() before it resolves a name. The two picture helpers
 * decode a file to a fixed pixel layout and read alpha from it.
 */
#include "asset_test_support.h"

#include <SDL_image.h>

#include <cstdlib>

#include "engine/files.h"

namespace assettest {

const assetgen::Manifest& manifest() {
    static const assetgen::Manifest m = assetgen::loadManifest(ASSET_MANIFEST);
    return m;
}

std::filesystem::path resourceRoot() {
    const char* env = std::getenv("BLOCKGAME_RESOURCES");
    std::filesystem::path root = env && *env ? env : ASSET_RESOURCE_DIR;
    engine::files().setResourceRoot(root);
    engine::files().setSearchPaths(manifest().searchPaths);
    return root;
}

Surface loadRgba(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return Surface(rgba);
}

int alphaAt(const SDL_Surface* s, int x, int y) {
    // pitch is the row length in bytes and may exceed w * 4. RGBA32 fixes the byte order in
    // memory, so alpha is byte 3 on either endianness.
    const auto* row = static_cast<const unsigned char*>(s->pixels) + y * s->pitch;
    return row[x * 4 + 3];
}

}  // namespace assettest
