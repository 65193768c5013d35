// Keyboard focus of one screen: an ordered list of the screen's buttons. Tab and the Down and
// Right arrows move the focus to the next shown, enabled button, Shift+Tab and the Up and Left
// arrows to the previous one (both wrap); Enter or Space presses the focused button; Escape is
// the screen's back. A ring around the focused button shows where the focus is once a key has
// moved it (a player on the mouse sees none); Enter presses the first button even before.
//
// Add the ring to the screen it serves, above the buttons in z: it hears keys only while that
// screen is in the running scene, shown and not paused, and only while its gate (if any) says
// yes, so a card over the screen keeps the keys to itself. Every key the ring acts on is used
// and goes no further, its release too. A held Enter or Space presses once until it is released.
// A text box among the targets takes the typing while it has the focus (Tab leaves it).
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/menu.h"
#include "engine/node.h"
#include "engine/widgets.h"

namespace engine {

class FocusRing : public Node {
public:
    FocusRing();
    static std::shared_ptr<FocusRing> make() { return std::make_shared<FocusRing>(); }

    // A target: its node (the ring's frame; a hidden node is skipped), what pressing it does,
    // and whether it can be pressed now (unset: always).
    void add(std::shared_ptr<Node> node, std::function<void()> press,
             std::function<bool()> enabled = nullptr);
    // A menu item: pressing it activates it while it is enabled.
    void add(const std::shared_ptr<MenuItem>& item);
    // A button or other widget: pressing it clicks it while it takes touches.
    void add(const std::shared_ptr<Widget>& widget);
    void clearTargets();
    std::size_t targetCount() const { return targets_.size(); }

    // What Escape (on release) does here; unset: Escape is not used by this ring.
    void setOnBack(std::function<void()> back) { onBack_ = std::move(back); }
    // Keys of this screen beyond the focus keys, asked first (pressed); true when used.
    void setOnKey(std::function<bool(int keyCode)> fn) { onKey_ = std::move(fn); }
    // The ring hears keys only while this says yes (unset: always).
    void setGate(std::function<bool()> gate) { gate_ = std::move(gate); }
    // Left and Right are left to the screen's own keys (pages that turn with the arrows).
    void setArrowsMoveFocus(bool upDown, bool leftRight) {
        upDown_ = upDown;
        leftRight_ = leftRight;
    }

    // The focused target (-1: none can take focus).
    int focusedIndex() const;
    Node* focusedNode() const;
    void focus(std::size_t index);
    // Moves to the next (+1) or previous (-1) target that can take focus.
    void moveFocus(int step);
    // Presses the focused target; false when none can be pressed.
    bool pressFocused();
    bool isRingShown() const { return ringShown_; }
    void setRingShown(bool on) { ringShown_ = on; }

    // The key handling itself (the ring's own listener calls these); true when used.
    bool keyPressed(int keyCode);
    bool keyReleased(int keyCode);

    static constexpr float kRingWidth = 5.0f;
    static constexpr float kRingGap = 6.0f;
    static constexpr Color4 kRingColor{255, 200, 40, 255};

protected:
    void draw(Renderer& renderer, const Transform& world, std::uint8_t opacity,
              Color3 color) override;

private:
    struct Target {
        std::weak_ptr<Node> node;
        std::function<void()> press;
        std::function<bool()> enabled;
    };
    bool canFocus(std::size_t index) const;
    bool pressedKey(int keyCode);
    void setCurrent(std::size_t index);
    bool hearing() const { return !gate_ || gate_(); }
    std::vector<Target> targets_;
    std::size_t current_ = 0;
    bool ringShown_ = false;
    bool upDown_ = true;
    bool leftRight_ = true;
    bool pressHeld_ = false;
    std::vector<int> held_;  // keys pressed and used here, not yet released
    std::function<void()> onBack_;
    std::function<bool(int)> onKey_;
    std::function<bool()> gate_;
};

}  // namespace engine
