// What the window's events mean to the game, as tables the backend's event loop looks up: the
// keys the screens hear, the window's own shortcuts, and what each window and app event does.
#pragma once

#include <SDL_events.h>

#include <cstdint>

namespace engine::sdl {

// The engine's code of a key (engine/input.h); the back key is escape, backspace or the
// system back.
int keyCodeOf(const SDL_Keysym& key);

// The window's own shortcuts, on every screen and also while a text box takes the typing.
enum class Shortcut { None, ToggleFullscreen, Quit };
Shortcut shortcutOf(const SDL_KeyboardEvent& key);

// What a window or app event does, in this order: the touch in progress is cancelled, the
// caches are trimmed, the app goes to the background or comes back, the loop ends, every
// texture is rebuilt, the layout follows the new size, the next frame is drawn.
struct EventEffect {
    enum : std::uint16_t {
        kCancelTouch = 1 << 0,
        kBackground = 1 << 1,
        kForeground = 1 << 2,
        kLowMemory = 1 << 3,
        kTerminate = 1 << 4,
        kRebuildTextures = 1 << 5,
        kRelayout = 1 << 6,
        kRedraw = 1 << 7,
        kRememberPlacement = 1 << 8,
        kCancelFingerTouch = 1 << 9,  // only a touch made by a finger (a mouse drag survives)
        kPointerLeft = 1 << 10,       // nothing is under the pointer any more (hover ends)
    };
};
// The effects of an event (0: none of these); for SDL_WINDOWEVENT, of its window event.
std::uint16_t effectsOf(const SDL_Event& event);

}  // namespace engine::sdl
