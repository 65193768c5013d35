/*
 * Changes a node over time through small action objects that can be nested. An action is started
 * on a target and then advanced with the time of each frame; advance returns the part of that time
 * it didn't use, 0 while it is still going, and sets done_ at the end. Timed actions turn the
 * elapsed time into a fraction for apply, while Sequence and Repeat feed one run's leftover into
 * the next, which can so begin in the middle of a frame. Start values are read in start, so it
 * must come before advance, and an action can be started again.
 */
#include "engine/actions.h"

#include <algorithm>
#include <utility>

#include "engine/node.h"

namespace engine {

namespace {
// Frame steps are floats of 1/60; without a little slack 30 steps would miss 0.5 s.
constexpr double kSlack = 1e-5;
}  // namespace

// done_ is cleared here, so a finished action can run again; Repeat relies on this.
void Action::start(Node* target) {
    target_ = target;
    done_ = false;
}

void TimedAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
}

float TimedAction::advance(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    // With a duration of 0.5 s and 0.45 s elapsed, a step of 0.1 s applies 1 and returns 0.05 s.
    // The end is applied as exactly 1, so rounding can't leave the node short of it. A duration of
    // 0 finishes here on the first step, before the division below.
    if (elapsed_ + kSlack >= duration_) {
        apply(1.0f);
        done_ = true;
        return static_cast<float>(std::max(0.0, elapsed_ - duration_));
    }
    apply(static_cast<float>(elapsed_ / duration_));
    return 0;
}

namespace {

class Move : public TimedAction {
public:
    Move(float d, Vec2 v, bool absolute) : TimedAction(d), v_(v), absolute_(absolute) {}
    void start(Node* target) override {
        TimedAction::start(target);
        start_ = previous_ = target->position();
        // An absolute target becomes an offset from where the node is at the start, so both kinds
        // share apply. A relative move that is repeated goes on from where the last round ended.
        delta_ = absolute_ ? v_ - start_ : v_;
    }
    void apply(float t) override {
        // Whatever moved the node since our last step is kept (stacked moves, dragging).
        Vec2 now = target_->position();
        // Example: a move by 10 from 0 has set the node to 5, and something else puts it at 8. The
        // difference of 3 goes into start_, so the move now ends at 13.
        start_ += now - previous_;
        Vec2 p = start_ + delta_ * t;
        target_->setPosition(p);
        previous_ = p;
    }

private:
    Vec2 v_, start_, previous_, delta_;
    bool absolute_;
};

// The end scale is worked out once, at the start: a relative factor of 2 on a node at 1.5 aims at
// 3. Unlike Move, a step overwrites a scale that something else has set meanwhile.
class Scale : public TimedAction {
public:
    Scale(float d, float sx, float sy, bool relative)
        : TimedAction(d), sx_(sx), sy_(sy), relative_(relative) {}
    void start(Node* target) override {
        TimedAction::start(target);
        fromX_ = target->scaleX();
        fromY_ = target->scaleY();
        toX_ = relative_ ? fromX_ * sx_ : sx_;
        toY_ = relative_ ? fromY_ * sy_ : sy_;
    }
    void apply(float t) override {
        target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
    }

private:
    float sx_, sy_, fromX_ = 1, fromY_ = 1, toX_ = 1, toY_ = 1;
    bool relative_;
};

class Fade : public TimedAction {
public:
    Fade(float d, std::uint8_t to) : TimedAction(d), to_(to) {}
    void start(Node* target) override {
        TimedAction::start(target);
        from_ = target->opacity();
    }
    void apply(float t) override {
        float v = static_cast<float>(from_) + (static_cast<float>(to_) - from_) * t;
        // An easing curve may give a fraction outside 0 to 1; the clamp keeps the result within
        // what a byte can hold.
        target_->setOpacity(static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f)));
    }

private:
    std::uint8_t to_, from_ = 255;
};

class Delay : public TimedAction {
public:
    using TimedAction::TimedAction;
    void apply(float) override {}
};

class Instant : public Action {
public:
    explicit Instant(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    float advance(float dt) override {
        if (done_) return dt;
        // Marked before the call, so a nested advance can't run the function twice. The time is
        // returned whole, so a sequence goes on to its next step in the same frame.
        done_ = true;
        if (fn_) fn_(target_);
        return dt;
    }
    float duration() const override { return 0; }

private:
    std::function<void(Node*)> fn_;
};

class Sequence : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {
        // With null steps dropped, the loops below needn't test for them.
        std::erase(steps_, nullptr);
    }
    void start(Node* target) override {
        Action::start(target);
        index_ = 0;
        // Only the first step starts here. The others start when their turn comes, and so read the
        // node's state as the earlier steps left it.
        if (!steps_.empty()) steps_[0]->start(target);
    }
    float advance(float dt) override {
        if (done_) return dt;
        float left = dt;
        while (index_ < steps_.size()) {
            // The leftover of one step is the time of the next: a delay of 0.25 s given 0.4 s
            // hands on 0.15 s.
            left = steps_[index_]->advance(left);
            if (!steps_[index_]->isDone()) return 0;
            // A call may have stopped us (stopAllActions) or restarted the node's actions.
            if (done_) return left;
            if (++index_ < steps_.size()) steps_[index_]->start(target_);
        }
        done_ = true;
        return left;
    }
    float duration() const override {
        float d = 0;
        for (auto& s : steps_) d += std::max(0.0f, s->duration());
        return d;
    }

private:
    std::vector<ActionPtr> steps_;
    std::size_t index_ = 0;
};

class Spawn : public Action {
public:
    explicit Spawn(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {
        std::erase(steps_, nullptr);
    }
    void start(Node* target) override {
        Action::start(target);
        for (auto& s : steps_) s->start(target);
    }
    float advance(float dt) override {
        if (done_) return dt;
        bool all = true;
        float left = dt;
        for (auto& s : steps_) {
            if (s->isDone()) continue;
            // The children run side by side, so each gets the full time. The smallest leftover
            // belongs to the one that took longest: children of 0.2 s and 0.5 s given 0.6 s leave
            // 0.4 and 0.1, and 0.1 is returned.
            float l = s->advance(dt);
            if (s->isDone())
                left = std::min(left, l);
            else
                all = false;
        }
        if (!all) return 0;
        done_ = true;
        return left;
    }
    float duration() const override {
        float d = 0;
        for (auto& s : steps_) d = std::max(d, s->duration());
        return d;
    }

private:
    std::vector<ActionPtr> steps_;
};

class Repeat : public Action {
public:
    Repeat(ActionPtr inner, unsigned times) : inner_(std::move(inner)), times_(times) {}
    void start(Node* target) override {
        Action::start(target);
        count_ = 0;
        inner_->start(target);
    }
    float advance(float dt) override {
        if (done_) return dt;
        float left = dt;
        while (true) {
            // An inner action of 0.5 s given 1.2 s finishes twice, leaving 0.7 and then 0.2, and
            // the third round starts with that 0.2.
            left = inner_->advance(left);
            if (!inner_->isDone()) return 0;
            ++count_;
            if (times_ != 0 && count_ >= times_) break;
            inner_->start(target_);
            // Something that takes no time repeats once per frame, never in a spin.
            if (left <= 0 || inner_->duration() <= 0) return 0;
        }
        done_ = true;
        return left;
    }
    float duration() const override {
        // -1 marks an endless action; Sequence and Spawn count it as 0.
        return times_ == 0 ? -1 : inner_->duration() * static_cast<float>(times_);
    }

private:
    ActionPtr inner_;
    unsigned times_;  // 0: forever
    unsigned count_ = 0;
};

// Bends the time of another action. Only the inner start and apply are used: the time is counted
// here, and the inner advance isn't called. The base is built before inner_, so the duration is
// read before the pointer is moved away.
class Eased : public TimedAction {
public:
    Eased(TimedActionPtr inner, std::function<float(float)> curve)
        : TimedAction(inner->duration()), inner_(std::move(inner)), curve_(std::move(curve)) {}
    void start(Node* target) override {
        TimedAction::start(target);
        inner_->start(target);
    }
    void apply(float t) override { inner_->apply(curve_(t)); }

private:
    TimedActionPtr inner_;
    std::function<float(float)> curve_;
};

}  // namespace

namespace actions {

TimedActionPtr moveTo(float s, Vec2 to) {
    return std::make_shared<Move>(s, to, true);
}
TimedActionPtr moveBy(float s, Vec2 by) {
    return std::make_shared<Move>(s, by, false);
}
TimedActionPtr scaleTo(float s, float scale) {
    return std::make_shared<Scale>(s, scale, scale, false);
}
TimedActionPtr scaleTo(float s, float sx, float sy) {
    return std::make_shared<Scale>(s, sx, sy, false);
}
TimedActionPtr scaleBy(float s, float f) {
    return std::make_shared<Scale>(s, f, f, true);
}
TimedActionPtr fadeTo(float s, std::uint8_t o) {
    return std::make_shared<Fade>(s, o);
}
TimedActionPtr fadeIn(float s) {
    return fadeTo(s, 255);
}
TimedActionPtr fadeOut(float s) {
    return fadeTo(s, 0);
}
TimedActionPtr delay(float s) {
    return std::make_shared<Delay>(s);
}

ActionPtr call(std::function<void()> fn) {
    return std::make_shared<Instant>([fn = std::move(fn)](Node*) {
        if (fn) fn();
    });
}
ActionPtr show() {
    return std::make_shared<Instant>([](Node* n) { n->setVisible(true); });
}
ActionPtr hide() {
    return std::make_shared<Instant>([](Node* n) { n->setVisible(false); });
}
ActionPtr removeSelf() {
    return std::make_shared<Instant>([](Node* n) { n->removeFromParent(true); });
}

ActionPtr sequence(std::vector<ActionPtr> steps) {
    return std::make_shared<Sequence>(std::move(steps));
}
ActionPtr spawn(std::vector<ActionPtr> steps) {
    return std::make_shared<Spawn>(std::move(steps));
}
ActionPtr repeat(ActionPtr action, unsigned times) {
    // Null is passed through, and sequence and spawn drop it.
    if (!action) return nullptr;
    // Inside Repeat 0 means forever, so a count of 0 becomes a single run here.
    return std::make_shared<Repeat>(std::move(action), times == 0 ? 1 : times);
}
ActionPtr repeatForever(ActionPtr action) {
    if (!action) return nullptr;
    return std::make_shared<Repeat>(std::move(action), 0);
}

// The easing wrappers read the duration of the action they are given, so it must not be null.
TimedActionPtr easeIn(TimedActionPtr a, float rate) {
    return std::make_shared<Eased>(std::move(a), [rate](float t) { return ease::in(t, rate); });
}
TimedActionPtr easeOut(TimedActionPtr a, float rate) {
    return std::make_shared<Eased>(std::move(a), [rate](float t) { return ease::out(t, rate); });
}
TimedActionPtr easeInOut(TimedActionPtr a, float rate) {
    return std::make_shared<Eased>(std::move(a), [rate](float t) { return ease::inOut(t, rate); });
}
TimedActionPtr backIn(TimedActionPtr a) {
    return std::make_shared<Eased>(std::move(a), [](float t) { return ease::backIn(t); });
}
TimedActionPtr backOut(TimedActionPtr a) {
    return std::make_shared<Eased>(std::move(a), [](float t) { return ease::backOut(t); });
}

}  // namespace actions
}  // namespace engine
