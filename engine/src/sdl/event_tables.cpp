/*
 * Looks up keys and SDL events in constant tables and returns plain codes or bit masks; nothing
 * here acts on them or keeps state. A key press can be asked two separate things: which code the
 * screens hear, and whether it is a window shortcut. Input that no table or range covers gives
 * kOther, None or 0.
 */
#include "event_tables.h"

#include "engine/input.h"

namespace engine::sdl {

namespace {

struct KeyEntry {
    SDL_Keycode sdl;
    int engine;
};
constexpr KeyEntry kKeys[] = {
    {SDLK_ESCAPE, keys::kBack},
    {SDLK_BACKSPACE, keys::kBack},
    {SDLK_AC_BACK, keys::kBack},
    {SDLK_RETURN, keys::kEnter},
    {SDLK_SPACE, keys::kSpace},
    {SDLK_LEFT, keys::kArrowLeft},
    {SDLK_RIGHT, keys::kArrowRight},
    {SDLK_UP, keys::kArrowUp},
    {SDLK_DOWN, keys::kArrowDown},
    {SDLK_p, keys::kP},
    {SDLK_m, keys::kM},
    {SDLK_F1, keys::kF1},
    {SDLK_QUESTION, keys::kQuestion},
};

struct ShortcutEntry {
    SDL_Keycode key;
    Uint16 needsModifier;  // 0: the key alone
    Shortcut shortcut;
};
constexpr ShortcutEntry kShortcuts[] = {
    {SDLK_F11, 0, Shortcut::ToggleFullscreen},
    {SDLK_q, KMOD_CTRL, Shortcut::Quit},
};

using E = EventEffect;

struct WindowEntry {
    Uint8 event;
    std::uint16_t effects;
};
// Only minimising or hiding is the background: a window that merely lost the focus still shows
// the game. A finger's touch is taken away with the focus, though, as a system gesture does.
constexpr WindowEntry kWindowEvents[] = {
    {SDL_WINDOWEVENT_MINIMIZED, E::kCancelTouch | E::kBackground},
    {SDL_WINDOWEVENT_HIDDEN, E::kCancelTouch | E::kBackground},
    {SDL_WINDOWEVENT_RESTORED, E::kForeground | E::kRedraw},
    {SDL_WINDOWEVENT_SHOWN, E::kForeground | E::kRedraw},
    {SDL_WINDOWEVENT_EXPOSED, E::kRedraw},
    {SDL_WINDOWEVENT_SIZE_CHANGED, E::kRelayout | E::kRememberPlacement | E::kRedraw},
    {SDL_WINDOWEVENT_MOVED, E::kRememberPlacement},
    {SDL_WINDOWEVENT_FOCUS_LOST, E::kCancelFingerTouch},
    {SDL_WINDOWEVENT_LEAVE, E::kPointerLeft},
};

struct AppEntry {
    Uint32 type;
    std::uint16_t effects;
};
// Terminating carries the background effects as well, which come before the loop's end in the
// order set for EventEffect.
constexpr AppEntry kAppEvents[] = {
    {SDL_APP_WILLENTERBACKGROUND, E::kCancelTouch | E::kBackground},
    {SDL_APP_DIDENTERFOREGROUND, E::kForeground | E::kRedraw},
    {SDL_APP_LOWMEMORY, E::kLowMemory},
    {SDL_APP_TERMINATING, E::kCancelTouch | E::kBackground | E::kTerminate},
    {SDL_RENDER_DEVICE_RESET, E::kRebuildTextures | E::kRedraw},
    {SDL_RENDER_TARGETS_RESET, E::kRebuildTextures | E::kRedraw},
};

}  // namespace

int keyCodeOf(const SDL_Keysym& key) {
    const SDL_Keycode k = key.sym;
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    // Tab and slash are settled before the table because Shift changes their code, which a
    // KeyEntry cannot express.
    if (k == SDLK_TAB) return shift ? keys::kBackTab : keys::kTab;
    // '?' is Shift+/ on most layouts; SDL names the key, not the character.
    if (k == SDLK_SLASH) return shift ? keys::kQuestion : keys::kOther;
    for (const KeyEntry& e : kKeys)
        if (e.sdl == k) return e.engine;
    // Relies on the digit codes being consecutive on both sides: SDLK_3 gives kDigit1 + 2. Zero is
    // outside the range and becomes kOther.
    if (k >= SDLK_1 && k <= SDLK_9) return keys::kDigit1 + static_cast<int>(k - SDLK_1);
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return keys::kDigit1 + static_cast<int>(k - SDLK_KP_1);
    return keys::kOther;
}

Shortcut shortcutOf(const SDL_KeyboardEvent& key) {
    // A held F11 sends repeated presses, which would flip fullscreen back and forth.
    if (key.repeat != 0) return Shortcut::None;
    for (const ShortcutEntry& e : kShortcuts) {
        if (e.key != key.keysym.sym) continue;
        // KMOD_CTRL has one bit for the left key and one for the right, so a single shared bit is
        // enough. An entry with 0 skips this test, whatever modifiers are held.
        if (e.needsModifier != 0 && (key.keysym.mod & e.needsModifier) == 0) continue;
        return e.shortcut;
    }
    return Shortcut::None;
}

std::uint16_t effectsOf(const SDL_Event& event) {
    // Window events share one SDL type and differ in a sub-code, so they are matched in a table of
    // their own.
    if (event.type == SDL_WINDOWEVENT) {
        for (const WindowEntry& e : kWindowEvents)
            if (e.event == event.window.event) return e.effects;
        return 0;
    }
    for (const AppEntry& e : kAppEvents)
        if (e.type == event.type) return e.effects;
    return 0;
}

}  // namespace engine::sdl
