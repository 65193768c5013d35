// Ctrl+Q in the window: the same way out as closing it, so a running game is saved first.
// Watched beside the engine's event loop, on any screen. Main thread.
#pragma once

union SDL_Event;

namespace desktop {

class QuitShortcut {
public:
    QuitShortcut();
    ~QuitShortcut();
    QuitShortcut(const QuitShortcut&) = delete;
    QuitShortcut& operator=(const QuitShortcut&) = delete;

    // Whether a key-down event is the shortcut.
    static bool matches(const SDL_Event& event);

private:
    static int watch(void* self, SDL_Event* event);
};

}  // namespace desktop
