// Timed changes of a node: moves, scales, fades, delays, and their combinations, with easing.
// Durations are seconds of frame time (the director's steps). A finished step hands its leftover
// time to the next step of a sequence, so chained timings stay exact.
//
// Make actions with the functions in engine::actions and start them with Node::runAction. An
// action object runs on one node at a time; make a new one for another node. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Node;

class Action {
public:
    virtual ~Action() = default;
    // (Re)starts the action on `target`: captures start values and resets its time.
    virtual void start(Node* target);
    // Advances by dt seconds; returns the part of dt not used (> 0 only once finished).
    virtual float advance(float dt) = 0;
    bool isDone() const { return done_; }
    // Total duration in seconds (0 for instant actions, endless for repeatForever: -1).
    virtual float duration() const = 0;
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    Node* target() const { return target_; }

protected:
    Node* target_ = nullptr;
    bool done_ = false;
    int tag_ = -1;
};

// An action that spans a duration and maps its progress t in 0..1 onto the target.
class TimedAction : public Action {
public:
    explicit TimedAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    void start(Node* target) override;
    float advance(float dt) override;
    float duration() const override { return duration_; }
    // Sets the state at progress t (0..1, may leave that range under back easing).
    virtual void apply(float t) = 0;

private:
    float duration_;
    double elapsed_ = 0;
};

using ActionPtr = std::shared_ptr<Action>;
using TimedActionPtr = std::shared_ptr<TimedAction>;

// Pure easing curves, t in 0..1.
namespace ease {
float in(float t, float rate);
float out(float t, float rate);
float inOut(float t, float rate);
float backIn(float t);
float backOut(float t);
}  // namespace ease

namespace actions {

// Moves to a point / by an offset. Moves stack: a position set while the move runs (or a
// second move) is kept and the move's progress is added on top.
TimedActionPtr moveTo(float seconds, Vec2 to);
TimedActionPtr moveBy(float seconds, Vec2 by);
TimedActionPtr scaleTo(float seconds, float scale);
TimedActionPtr scaleTo(float seconds, float sx, float sy);
TimedActionPtr scaleBy(float seconds, float factor);
TimedActionPtr fadeTo(float seconds, std::uint8_t opacity);
TimedActionPtr fadeIn(float seconds);   // to 255
TimedActionPtr fadeOut(float seconds);  // to 0
TimedActionPtr delay(float seconds);

// Instant steps.
ActionPtr call(std::function<void()> fn);
ActionPtr show();
ActionPtr hide();
ActionPtr removeSelf();  // removes the target from its parent with clean-up

// One after another; all at once (ends with the longest).
ActionPtr sequence(std::vector<ActionPtr> steps);
ActionPtr spawn(std::vector<ActionPtr> steps);
ActionPtr repeat(ActionPtr action, unsigned times);
ActionPtr repeatForever(ActionPtr action);

// Easing wrappers around a timed action.
TimedActionPtr easeIn(TimedActionPtr action, float rate);
TimedActionPtr easeOut(TimedActionPtr action, float rate);
TimedActionPtr easeInOut(TimedActionPtr action, float rate);
TimedActionPtr backIn(TimedActionPtr action);
TimedActionPtr backOut(TimedActionPtr action);

}  // namespace actions
}  // namespace engine
