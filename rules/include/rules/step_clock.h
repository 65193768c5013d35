// TimedSteps without an engine: time moves only when advance() is called, as the engine's
// scheduler moves it once per frame. A step that falls due runs in the advance that reaches its
// time (within a microsecond, so summed frame steps are not a hair late); steps asked for while
// an advance runs wait for the next one. Used by the rules' tests, benchmarks and bots.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "rules/timed_steps.h"

class StepClock : public TimedSteps {
public:
    void runAfter(const void* owner, float delay, Step step) override;
    void cancelAll(const void* owner) override;

    // Moves the time on by `dt` seconds and runs what fell due, in the order it was asked for.
    void advance(double dt);
    double elapsed() const { return elapsed_; }
    // A paused owner's steps stand still: their time does not run.
    void pause(const void* owner) { paused_.insert(owner); }
    void resume(const void* owner) { paused_.erase(owner); }
    std::size_t pending() const { return steps_.size() + added_.size(); }

private:
    struct Pending {
        const void* owner;
        double delay;
        double waited = 0;
        Step step;
        bool cancelled = false;
    };
    std::vector<Pending> steps_;
    std::vector<Pending> added_;  // asked for during an advance
    std::unordered_set<const void*> paused_;
    double elapsed_ = 0;
    bool advancing_ = false;
};
