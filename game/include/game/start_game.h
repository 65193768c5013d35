// The game's start-up, the same on every platform: the screens above app/ registered, the
// application object made (the engine's start hook) and launched. The desktop program and the
// phone's SDL_main both start the game with this one call; the host (desktop stand-in or the
// JNI host) and the view are theirs to set up first.
#pragma once

#include <app/game_application.h>
#include <blockgame/build_settings.h>
#include <engine/director.h>

// The launched application, or nullptr (with the reason in the log) when it could not start.
// `viewOptions` make the view when the engine has none yet. Main thread.
GameApplication* startGame(const engine::BackendOptions& viewOptions);
// The window's title and the game's name where the system shows it (dialogs, the app name).
inline constexpr const char* kWindowTitle = blockgame::settings::kDisplayName;

// The drawing surface the view is made with (the application's answer), as the engine's options.
engine::SurfaceFormat gameSurfaceFormat();
