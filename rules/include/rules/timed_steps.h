// The rules' one timed behaviour: the steps of a clearing and the delayed checks after a move.
// The game runs them on the engine's scheduler; StepClock runs them without an engine.
// Main thread only; a step runs on the thread that drives the time.
#pragma once

#include <functional>

class TimedSteps {
public:
    using Step = std::function<void()>;
    virtual ~TimedSteps() = default;

    // Runs `step` once, `delay` seconds from now (0: at the next advance of the time). Steps are
    // grouped by `owner`: the board's own steps (owner: the BoardRules) stand still while the
    // game layer is paused, a cell's clearing (owner: the cell) goes on. Steps due at the same
    // time run in the order they were asked for.
    virtual void runAfter(const void* owner, float delay, Step step) = 0;
    // Forgets every step of `owner` that has not run yet.
    virtual void cancelAll(const void* owner) = 0;
};
