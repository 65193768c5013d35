// What the window or the phone's system tells the application besides input, as custom events
// of eventDispatcher() (main thread, from the window loop's event poll):
//   kBackground   the window was minimised or hidden, or the app is about to leave the screen
//                 (a running game must be saved now: the process may be killed while away);
//   kForeground   shown again;
//   kLowMemory    the system is short of memory (the engine has already emptied its idle
//                 picture and text caches);
//   kTerminating  the system ends the app: save now, the loop stops after this frame;
//   kToggleFullscreen  the player asked for fullscreen on or off (F11).
// A window backend sends each of them at most once per change; outside the window mode none come.
#pragma once

namespace engine::app_events {

inline constexpr const char kBackground[] = "app.background";
inline constexpr const char kForeground[] = "app.foreground";
inline constexpr const char kLowMemory[] = "app.low_memory";
inline constexpr const char kTerminating[] = "app.terminating";
inline constexpr const char kToggleFullscreen[] = "app.toggle_fullscreen";

}  // namespace engine::app_events
