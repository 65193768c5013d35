// The wall clock of a headless run: it starts at the real time and moves on by exactly one frame
// step per frame, so the pacing that the services measure in seconds (interstitial refresh,
// sessions) follows the simulated game and not the speed of the machine. Local time is the
// system's time zone, as on a real device. now() may be read from the host threads.
#pragma once

#include <atomic>

#include <engine/clock.h>

namespace desktop {

class SimulatedClock : public engine::SystemClock {
public:
    explicit SimulatedClock(double start) : now_(start) {}
    double now() const override { return now_.load(); }
    void advance(double seconds) { now_.store(now_.load() + seconds); }

private:
    std::atomic<double> now_;
};

}  // namespace desktop
