/*
 * Creates the window's renderer, preferring SDL's software renderer where OpenGL would itself run
 * on the CPU. With no driver forced and no GPU device it goes there directly. Otherwise it makes
 * SDL's default renderer first, because the GL_RENDERER string can be read only from a live
 * context, and replaces that renderer if the string names a software rasteriser.
 */
#include "renderer_choice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/log.h"
#include "engine/renderer_choice.h"

namespace engine {

namespace {

// Only `text` is lowered, so `word` must be given in lower case.
bool containsWord(std::string_view text, std::string_view word) {
    auto it = std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
    return it != text.end();
}

}  // namespace

RendererKind chooseWindowRenderer(std::string_view glRenderer, std::string_view forcedDriver) {
    // A forced driver settles the choice whatever OpenGL reports: "opengl" forced on llvmpipe
    // still gives Gpu.
    if (!forcedDriver.empty())
        return containsWord(forcedDriver, "software") ? RendererKind::Software : RendererKind::Gpu;
    for (std::string_view rasteriser : {"llvmpipe", "softpipe", "swrast"})
        if (containsWord(glRenderer, rasteriser)) return RendererKind::Software;
    return RendererKind::Gpu;
}

namespace sdl {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// The GL_RENDERER string of an OpenGL renderer (its context is current once it is made).
std::string glRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
    // The prefix also takes in SDL's "opengles" and "opengles2" drivers. Any other driver gives an
    // empty string, which chooseWindowRenderer counts as a GPU unless a driver is forced.
    if (std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    const unsigned char* text = getString(kGlRenderer);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Vsync is preferred but not required: if creation with it fails, the same driver is tried without
// it.
SDL_Renderer* makeRenderer(SDL_Window* window, int index) {
    SDL_Renderer* r = SDL_CreateRenderer(window, index, SDL_RENDERER_PRESENTVSYNC);
    return r ? r : SDL_CreateRenderer(window, index, 0);
}

int softwareDriverIndex() {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name &&
            std::strcmp(info.name, "software") == 0)
            return i;
    }
    return -1;
}

// A Linux machine without a single DRM device has no GPU: OpenGL there could only be a software
// rasteriser, which is not even loaded then. (An app on a phone cannot see /dev/dri at all.)
bool lacksGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    // With the error code, a missing or unreadable directory makes an empty loop instead of an
    // exception, and so counts as no GPU.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        (void)entry;
        return false;
    }
    return true;
#else
    return false;
#endif
}

}  // namespace

SDL_Renderer* createWindowRenderer(SDL_Window* window) {
    const char* forced = std::getenv("SDL_RENDER_DRIVER");
    if (!forced && lacksGpuDevice()) {
        const int software = softwareDriverIndex();
        if (software >= 0) {
            if (SDL_Renderer* r = makeRenderer(window, software)) {
                logLine("engine: no GPU device here; drawing with SDL's software renderer");
                return r;
            }
        }
    }
    SDL_Renderer* renderer = makeRenderer(window, -1);
    if (!renderer) return nullptr;
    const std::string gl = glRendererOf(renderer);
    if (chooseWindowRenderer(gl, forced ? forced : "") == RendererKind::Gpu) return renderer;
    // When the software driver was forced, the renderer just made is already the wanted one and is
    // kept.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
        std::strcmp(info.name, "software") == 0)
        return renderer;
    const int software = softwareDriverIndex();
    if (software < 0) return renderer;
    // SDL allows one renderer per window, so the old one must go before the replacement is made.
    // `gl` is a copy and stays valid for the log line.
    SDL_DestroyRenderer(renderer);
    SDL_Renderer* replacement = makeRenderer(window, software);
    if (replacement) {
        logf(
            "engine: OpenGL here is a software rasteriser (%s); drawing with SDL's software "
            "renderer",
            gl.c_str());
        return replacement;
    }
    logf("engine: software renderer cannot be created (%s); back to the GPU renderer",
         SDL_GetError());
    // The first renderer is already destroyed, so a new one is made; this can still give nullptr.
    return makeRenderer(window, -1);
}

}  // namespace sdl
}  // namespace engine
