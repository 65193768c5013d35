// One finger's drag as a person makes it, played out over frames on the director's input: press
// at the start point, hold still, move to the target in even steps, (rest there,) release. The
// bot, the screenshot walk and the screen tests all drag through this, so they drag alike.
//
// Call step() once per frame. Step k of the gesture does:
//   k == 0                    press at `from`
//   k == holdFrames           ask for the target (it may depend on what the press did, such as a
//                             picked piece that grew; with holdFrames 0 right after the press)
//   holdFrames < k <= h + m   move to from + (to - from) * (k - holdFrames) / moveFrames
//   k == h + m + 1 + rest     release at the target (after `restFrames` frames held still there);
//                             step() returns true from here on
// Main thread only.
#pragma once

#include <algorithm>
#include <functional>

#include "engine/director.h"
#include "engine/geometry.h"

namespace engine {

class DragGesture {
public:
    using Target = std::function<Vec2()>;

    DragGesture(Vec2 from, int holdFrames, int moveFrames, Target target, int restFrames = 0)
        : from_(from),
          to_(from),
          hold_(std::max(holdFrames, 0)),
          moves_(std::max(moveFrames, 1)),
          rest_(std::max(restFrames, 0)),
          target_(std::move(target)) {}
    DragGesture(Vec2 from, int holdFrames, int moveFrames, Vec2 to, int restFrames = 0)
        : DragGesture(
              from, holdFrames, moveFrames, [to] { return to; }, restFrames) {}

    // Does this frame's part of the gesture; true once the finger has been lifted.
    bool step(Director& director) {
        if (released_) return true;
        const int k = step_++;
        if (k == 0) director.injectTouchBegan(from_);
        if (k == hold_) to_ = target_ ? target_() : from_;
        if (k > hold_ && k <= hold_ + moves_) {
            const float t = static_cast<float>(k - hold_) / static_cast<float>(moves_);
            director.injectTouchMoved(from_ + (to_ - from_) * t);
        }
        if (k == hold_ + moves_ + 1 + rest_) {
            director.injectTouchEnded(to_);
            released_ = true;
        }
        return released_;
    }

    // Plays the whole gesture, calling `nextFrame` between its steps (where a test steps the
    // director).
    void perform(Director& director, const std::function<void()>& nextFrame) {
        while (!step(director)) nextFrame();
    }

    // Lifts the finger where it is now and ends the gesture (a press that nothing took).
    void cancel(Director& director) {
        if (released_) return;
        if (step_ > 0 && director.isTouchActive()) director.injectTouchEnded(current());
        released_ = true;
    }

    bool pressed() const { return step_ > 0; }
    bool released() const { return released_; }
    Vec2 from() const { return from_; }
    // The target once it has been asked for (the start point before).
    Vec2 to() const { return to_; }

private:
    Vec2 current() const {
        const int moved = std::clamp(step_ - 1 - hold_, 0, moves_);
        return from_ + (to_ - from_) * (static_cast<float>(moved) / static_cast<float>(moves_));
    }

    Vec2 from_;
    Vec2 to_;
    int hold_;
    int moves_;
    int rest_;
    Target target_;
    int step_ = 0;
    bool released_ = false;
};

}  // namespace engine
