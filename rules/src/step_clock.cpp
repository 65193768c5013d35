#include "rules/step_clock.h"

#include <algorithm>
#include <utility>

namespace {

// Frame steps are floats: 45 of 1/60 s may sum to a hair under 0.75 s.
constexpr double kEpsilon = 1e-6;

}  // namespace

void StepClock::runAfter(const void* owner, float delay, Step step) {
    Pending p{owner, std::max(0.0, static_cast<double>(delay)), 0, std::move(step)};
    (advancing_ ? added_ : steps_).push_back(std::move(p));
}

void StepClock::cancelAll(const void* owner) {
    for (Pending& p : steps_)
        if (p.owner == owner) p.cancelled = true;
    for (Pending& p : added_)
        if (p.owner == owner) p.cancelled = true;
    paused_.erase(owner);
}

void StepClock::advance(double dt) {
    elapsed_ += dt;
    advancing_ = true;
    // Index loop: a running step may cancel later ones, but adds only to added_.
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        Pending& p = steps_[i];
        if (p.cancelled || paused_.count(p.owner)) continue;
        p.waited += dt;
        if (p.waited + kEpsilon < p.delay) continue;
        p.cancelled = true;  // done: it runs once
        Step step = std::move(p.step);
        step();
    }
    advancing_ = false;
    std::erase_if(steps_, [](const Pending& p) { return p.cancelled; });
    for (Pending& p : added_)
        if (!p.cancelled) steps_.push_back(std::move(p));
    added_.clear();
}
