// The window's place between runs: its size, position and fullscreen switch, remembered in a
// small text file in the data directory and restored at the next start, clamped to the screen
// the window is on now. Also the choice of the first window and of the view's frame.
#pragma once

#include <filesystem>
#include <optional>

#include <engine/geometry.h>

namespace desktop {

struct WindowState {
    int x = 0, y = 0;           // window coordinates of the outer frame's top-left corner
    int width = 0, height = 0;  // the inside, without the frame
    bool hasPosition = false;
    bool fullscreen = false;
    bool maximized = false;  // x, y, width and height are then where it goes back to
};

// The phone-shaped window a first start opens with, and the smallest one (its text still
// legible: about 10 pixels for the smallest labels).
inline constexpr int kDefaultWidth = 405, kDefaultHeight = 720;
inline constexpr int kMinimumWidth = 288, kMinimumHeight = 512;

// nullopt when the file is missing or not a state this program wrote (then logged). A file of
// the first version (which kept the inside's corner, and no maximised switch) still reads.
std::optional<WindowState> loadWindowState(const std::filesystem::path& file);
// False (and a log line) when it cannot be written; the old file stays whole.
bool saveWindowState(const std::filesystem::path& file, const WindowState& state);

// The state fitted into `screen` (usable bounds, window coordinates): no larger than it, no
// smaller than the minimum, and with the whole window on it. Without a position the window is
// left for the window system to place.
WindowState clampToScreen(WindowState state, int screenX, int screenY, int screenW, int screenH);

// The frame the screens lay out for: a window wider than a tablet's 3 : 4 shows the phone's
// 9 : 16 game in the middle, a window taller than 9 : 21 the 9 : 21 one; between them the window's
// own shape.
engine::Size portraitFrame(engine::Size window);

}  // namespace desktop
