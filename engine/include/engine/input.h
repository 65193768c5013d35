// Touch and key input. There is one touch at a time. A touch goes to the touch listeners of the
// running scene, topmost first in drawing order; a listener claims the touch by returning true
// from onBegan and then hears its moves and its end; a claiming listener that swallows stops the
// lower listeners from seeing the touch at all. Nodes that are hidden (or under a hidden node),
// paused, or not in the running scene hear nothing.
//
// Key presses and releases go to every key listener of the running scene (topmost first),
// hidden nodes included (screens check their own visibility). A key held down repeats its
// press. Main thread only.
#pragma once

#include <functional>

#include "engine/geometry.h"

namespace engine {

// Key codes. The back key and escape are the same key.
namespace keys {
inline constexpr int kBack = 6;
inline constexpr int kEscape = 6;
inline constexpr int kBackspace = 7;
inline constexpr int kEnter = 35;
inline constexpr int kSpace = 59;
inline constexpr int kOther = 0;
inline constexpr int kArrowLeft = 26;
inline constexpr int kArrowRight = 27;
inline constexpr int kArrowUp = 28;
inline constexpr int kArrowDown = 29;
inline constexpr int kDigit1 = 77;  // kDigit1 + n - 1 for the digit n, 1..9
inline constexpr int kP = 139;
}  // namespace keys

// Locations are in design units of the scene (world coordinates).
struct Touch {
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
    Vec2 delta() const { return location - previousLocation; }
};

struct TouchListener {
    // Return true to claim the touch. Unset: never claims.
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    // The touch ended because the listener's node left the scene or the screen changed.
    std::function<void(const Touch&)> onCancelled;
    // A claimed touch is not offered to lower listeners.
    bool swallow = false;
    bool enabled = true;
};

struct KeyListener {
    std::function<void(int keyCode)> onReleased;
    std::function<void(int keyCode)> onPressed;
    bool enabled = true;
};

}  // namespace engine
