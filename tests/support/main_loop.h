// Stepping the main thread's scheduler from a test, so that work posted to it runs.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/scheduler.h"

namespace test_support {

// Steps `frames` frames of the fixed frame step.
inline void runFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::mainScheduler().update(engine::kFrameStep);
}

// Steps one frame at a time until `done` holds or `maxSeconds` of real time pass (a bound
// against hangs, not a timing check). Gives `done()` at the end.
inline bool pumpUntil(const std::function<bool()>& done, double maxSeconds = 15.0,
                      int* frames = nullptr) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(maxSeconds * 1000));
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        engine::mainScheduler().update(engine::kFrameStep);
        if (frames) ++*frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

}  // namespace test_support
