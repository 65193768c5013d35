/*
 * Lets a list of nodes be worked from the keyboard: one target has the focus, tab and arrow keys
 * move it, and enter or space runs its press function. Key presses come in through the listener
 * made in the constructor and go to onKey_ first, then to moving or pressing. Targets are held
 * weakly and checked again at each query, so current_ may name a node that is gone or hidden, and
 * focusedIndex settles which one counts.
 */
#include "engine/focus_ring.h"

#include <algorithm>

#include "engine/input.h"
#include "renderer.h"

namespace engine {

FocusRing::FocusRing() {
    auto keys = std::make_shared<KeyListener>();
    keys->onPressed = [this](int code) { return keyPressed(code); };
    keys->onReleased = [this](int code) { return keyReleased(code); };
    addKeyListener(keys);
}

void FocusRing::add(std::shared_ptr<Node> node, std::function<void()> press,
                    std::function<bool()> enabled) {
    if (!node) return;
    targets_.push_back({node, std::move(press), std::move(enabled)});
}

void FocusRing::add(const std::shared_ptr<MenuItem>& item) {
    if (!item) return;
    // A raw pointer, because a shared one inside the lambdas would keep the item alive for as long
    // as it is listed. canFocus locks the node before it calls enabled, and a press is reached
    // only after that check.
    MenuItem* raw = item.get();
    add(
        item, [raw] { raw->activate(); }, [raw] { return raw->isEnabled(); });
}

void FocusRing::add(const std::shared_ptr<Widget>& widget) {
    if (!widget) return;
    Widget* raw = widget.get();
    add(
        widget, [raw] { raw->click(); }, [raw] { return raw->canClick(); });
}

void FocusRing::clearTargets() {
    targets_.clear();
    current_ = 0;
}

bool FocusRing::canFocus(std::size_t index) const {
    if (index >= targets_.size()) return false;
    const Target& t = targets_[index];
    auto node = t.node.lock();
    // A node that is out of the running scene, or hidden by itself or an ancestor, is passed over
    // but stays in the list. A target without an enabled function counts as enabled.
    if (!node || !node->isRunning() || !node->isVisibleInTree()) return false;
    return !t.enabled || t.enabled();
}

// Gives -1 when nothing can take the focus. current_ is not changed here, so the focus goes back
// to that target if it becomes usable again before a move or press.
int FocusRing::focusedIndex() const {
    if (canFocus(current_)) return static_cast<int>(current_);
    // The focused one went away: the first that can take focus stands in.
    for (std::size_t i = 0; i < targets_.size(); ++i)
        if (canFocus(i)) return static_cast<int>(i);
    return -1;
}

Node* FocusRing::focusedNode() const {
    const int i = focusedIndex();
    return i < 0 ? nullptr : targets_[static_cast<std::size_t>(i)].node.lock().get();
}

void FocusRing::focus(std::size_t index) {
    if (index < targets_.size()) setCurrent(index);
}

void FocusRing::moveFocus(int step) {
    const int start = focusedIndex();
    if (start < 0) return;
    const int n = static_cast<int>(targets_.size());
    for (int k = 1; k <= n; ++k) {
        // The second remainder keeps the index in range for negative steps: with n = 4, start = 0
        // and step = -1, k = 1 gives (-1 + 4) % 4 = 3. At k = n the search is back at start, so a
        // sole target keeps the focus.
        const int i = ((start + step * k) % n + n) % n;
        if (canFocus(static_cast<std::size_t>(i))) {
            setCurrent(static_cast<std::size_t>(i));
            return;
        }
    }
}

void FocusRing::setCurrent(std::size_t index) {
    // Typing follows the focus between a form's boxes.
    auto box = [this](std::size_t i) {
        auto node = i < targets_.size() ? targets_[i].node.lock() : nullptr;
        return dynamic_cast<TextBox*>(node.get());
    };
    // The old box gives up the typing before the new one takes it. Setting the same index again
    // skips the unfocus but still calls focus.
    if (TextBox* old = box(current_); old && index != current_) old->unfocus();
    current_ = index;
    if (TextBox* now = box(current_)) now->focus();
}

bool FocusRing::pressFocused() {
    const int i = focusedIndex();
    if (i < 0) return false;
    current_ = static_cast<std::size_t>(i);
    // The press may remove this ring (the screen changes); keep it alive meanwhile.
    auto self = shared_from_this();
    // A copy, since the press may clear or change targets_ while it runs.
    auto press = targets_[current_].press;
    if (press) press();
    return true;
}

bool FocusRing::keyPressed(int code) {
    if (!hearing()) return false;
    const bool used = pressedKey(code);
    // The release of a key used here is this screen's too, not the screen's below.
    if (used && std::find(held_.begin(), held_.end(), code) == held_.end()) held_.push_back(code);
    return used;
}

bool FocusRing::pressedKey(int code) {
    if (onKey_ && onKey_(code)) return true;
    if (code == keys::kBack) return static_cast<bool>(onBack_);  // the back acts on release
    int step = 0;
    switch (code) {
        case keys::kTab:
            step = 1;
            break;
        case keys::kBackTab:
            step = -1;
            break;
        case keys::kArrowDown:
            step = upDown_ ? 1 : 0;
            break;
        case keys::kArrowUp:
            step = upDown_ ? -1 : 0;
            break;
        case keys::kArrowRight:
            step = leftRight_ ? 1 : 0;
            break;
        case keys::kArrowLeft:
            step = leftRight_ ? -1 : 0;
            break;
        case keys::kEnter:
        case keys::kSpace:
            if (pressHeld_) return true;  // the key's repeat, not a second press
            if (focusedIndex() < 0) return false;
            pressHeld_ = true;
            pressFocused();
            return true;
        default:
            return false;
    }
    // A step of 0 means that this ring does not use that arrow; the key is reported as unused.
    const int at = focusedIndex();
    if (step == 0 || at < 0) return false;
    // The first focus key only shows where the focus already is (a box there takes the typing).
    if (ringShown_)
        moveFocus(step);
    else
        setCurrent(static_cast<std::size_t>(at));
    ringShown_ = true;
    return true;
}

// Answers true for a key whose press was used here, even if the ring has stopped hearing keys
// since, so that press and release stay paired. The back function runs only while the ring hears.
bool FocusRing::keyReleased(int code) {
    if (code == keys::kEnter || code == keys::kSpace) pressHeld_ = false;
    const auto it = std::find(held_.begin(), held_.end(), code);
    const bool held = it != held_.end();
    if (held) held_.erase(it);
    if (code == keys::kBack && onBack_ && hearing()) {
        auto self = shared_from_this();
        // Called through a copy, so the function stays valid if it replaces onBack_ itself.
        auto back = onBack_;
        back();
        return true;
    }
    return held;
}

void FocusRing::draw(Renderer& renderer, const Transform& /*world*/, std::uint8_t opacity,
                     Color3 /*color*/) {
    if (!ringShown_ || !hearing()) return;
    Node* node = focusedNode();
    if (!node) return;
    // The focused node's box in scene coordinates, wherever it sits in the tree.
    const Size s = node->contentSize();
    const Vec2 c[4] = {node->convertToWorldSpace({0, 0}), node->convertToWorldSpace({s.width, 0}),
                       node->convertToWorldSpace({s.width, s.height}),
                       node->convertToWorldSpace({0, s.height})};
    // The node may be rotated, so the ring is the upright box around all four corners.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    x0 -= kRingGap, y0 -= kRingGap, x1 += kRingGap, y1 += kRingGap;
    const float w = kRingWidth;
    // The bars meet without overlapping: the two along x reach w past each side and fill the
    // corners, the other two span only y0 to y1. An overlap would show in a half transparent ring.
    const Rect bars[4] = {{x0 - w, y0 - w, x1 - x0 + 2 * w, w},
                          {x0 - w, y1, x1 - x0 + 2 * w, w},
                          {x0 - w, y0, w, y1 - y0},
                          {x1, y0, w, y1 - y0}};
    const Color4 ink = tinted(kRingColor, kWhite3, opacity);
    for (const Rect& r : bars) {
        Vec2 q[4];
        // The bars are already in scene coordinates, hence the identity transform.
        quadCorners(Transform{}, r, q);
        renderer.drawColorQuad(q, ink);
    }
}

}  // namespace engine
