// Touch and key input. There is one touch at a time. A touch goes to the touch listeners of the
// running scene, topmost first in drawing order; a listener claims the touch by returning true
// from onBegan and then hears its moves and its end; a claiming listener that swallows stops the
// lower listeners from seeing the touch at all. Nodes that are hidden (or under a hidden node),
// paused, or not in the running scene hear nothing.
//
// Key presses and releases go to the key listeners of the running scene, topmost first. A
// listener says whether it used the key: a used key goes no further, so the card on top that
// closed on Escape is not also the back press of the screen below. Nodes that are hidden (or
// under a hidden node), paused, or not in the running scene hear no keys. A key held down
// repeats its press. Main thread only.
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
inline constexpr int kM = 136;
inline constexpr int kTab = 8;
inline constexpr int kBackTab = 9;  // Shift+Tab
inline constexpr int kF1 = 47;
inline constexpr int kQuestion = 48;  // '?', the key help
}  // namespace keys

// Locations are in design units of the scene (world coordinates).
struct Touch {
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
    // Cancelled because the player called it off (the right button, or a screen's Escape), not
    // because the window went away under it.
    bool calledOff = false;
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

// Each returns true when it used the key (unset: used nothing).
struct KeyListener {
    std::function<bool(int keyCode)> onReleased;
    std::function<bool(int keyCode)> onPressed;
    bool enabled = true;
};

}  // namespace engine
