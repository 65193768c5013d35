#include "game_window.h"

#include <SDL.h>

#include <cstdlib>

#include <engine/director.h>
#include <engine/files.h>
#include <engine/log.h>
#include <game/start_game.h>

#include "program_version.h"
#include "window_state.h"

namespace desktop {

namespace {

constexpr const char* kStateFile = "window_state.txt";
// The game's dark backdrop, so the bars beside a letterboxed game read as part of it.
constexpr engine::Color3 kBackdrop{30, 14, 3};

// The usable part of the screen that holds the point (the first screen when none does).
SDL_Rect usableBoundsAt(int x, int y, bool known) {
    SDL_Rect bounds{0, 0, 0, 0};
    const int screens = SDL_GetNumVideoDisplays();
    int chosen = 0;
    for (int i = 0; known && i < screens; ++i) {
        SDL_Rect whole;
        const SDL_Point p{x, y};
        if (SDL_GetDisplayBounds(i, &whole) == 0 && SDL_PointInRect(&p, &whole)) chosen = i;
    }
    if (screens > 0 && SDL_GetDisplayUsableBounds(chosen, &bounds) != 0) bounds = {0, 0, 0, 0};
    return bounds;
}

}  // namespace

bool openGameWindow(const Options& options, const std::filesystem::path& dataDir) {
    // The window's class is the application id, so the desktop ties the window to its menu
    // entry and icon. SDL reads these when video starts; a class set by the user wins.
    setenv("SDL_VIDEO_X11_WMCLASS", kApplicationId, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kApplicationId, 0);
    SDL_SetHint(SDL_HINT_APP_NAME, kWindowTitle);
    // Video is started here already to read the screen; the backend takes its own reference.
    const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    WindowState state{0, 0, kDefaultWidth, kDefaultHeight, false, false, false};
    if (options.windowWidth > 0) {
        state.width = options.windowWidth;
        state.height = options.windowHeight;
    } else if (auto saved = loadWindowState(dataDir / kStateFile)) {
        state = *saved;
    }
    if (options.fullscreen) state.fullscreen = true;
    if (video) {
        const SDL_Rect screen = usableBoundsAt(state.x, state.y, state.hasPosition);
        state = clampToScreen(state, screen.x, screen.y, screen.w, screen.h);
    }

    engine::BackendOptions b;
    b.mode = engine::BackendMode::Window;
    b.frameSize = {static_cast<float>(state.width), static_cast<float>(state.height)};
    b.title = kWindowTitle;
    b.realAudio = true;
    b.surface = gameSurfaceFormat();
    if (state.hasPosition)
        b.windowPosition = engine::Vec2{static_cast<float>(state.x), static_cast<float>(state.y)};
    b.minimumSize = {static_cast<float>(kMinimumWidth), static_cast<float>(kMinimumHeight)};
    b.fullscreen = state.fullscreen;
    // A size asked for on the command line is meant as it is, not maximised.
    b.maximized = state.maximized && options.windowWidth <= 0;
    b.iconFile = engine::files().fullPathFor("blockgame_icon.png");
    engine::Director& director = engine::director();
    const bool ok = director.startBackend(b);
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The screens lay out for a phone-shaped frame; the window shows it letterboxed.
    director.setFrameSize(portraitFrame(director.frameSize()));
    director.setLetterboxColor(kBackdrop);
    return ok;
}

void rememberGameWindow(const std::filesystem::path& dataDir) {
    const auto placement = engine::director().windowPlacement();
    if (!placement || !(placement->size.width > 0)) return;
    WindowState state;
    state.x = static_cast<int>(placement->position.x);
    state.y = static_cast<int>(placement->position.y);
    state.width = static_cast<int>(placement->size.width);
    state.height = static_cast<int>(placement->size.height);
    state.hasPosition = true;
    state.fullscreen = placement->fullscreen;
    state.maximized = placement->maximized;
    saveWindowState(dataDir / kStateFile, state);
}

void toggleFullscreen() {
    engine::Director& director = engine::director();
    director.setFullscreen(!director.isFullscreen());
}

}  // namespace desktop
