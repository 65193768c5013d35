// Per-frame updates, interval and one-shot timers, pause/resume per target, and the queue of
// work handed to the main thread from other threads.
//
// Time only moves when the director calls update(dt) once per frame: the window feeds real frame
// times, headless runs and tests feed exact steps of kFrameStep. Callbacks added during a tick
// first run on the next tick. A timer that is due fires once per update even if several of its
// intervals passed (the leftover time is carried, so intervals stay exact on average).
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

inline constexpr float kFrameStep = 1.0f / 60.0f;

class Scheduler {
public:
    using Target = const void*;
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Called every frame with the frame's dt, lower priority first (equal: order of adding).
    // One update callback per target; scheduling again replaces it.
    void scheduleUpdate(Target target, Callback callback, int priority = 0);
    void unscheduleUpdate(Target target);

    // Calls `callback` every `interval` seconds (0 = every frame) after an initial `delay`,
    // `repeat` + 1 times in all (kRepeatForever: until unscheduled). `key` names the timer
    // within its target; scheduling the same key again replaces the old timer.
    // With a delay the first call comes at the delay, then one every interval; with delay 0 the
    // first call comes one interval after scheduling. The callback gets the time since its
    // previous call. Timers run after the update callbacks, in the order they were scheduled;
    // a timer is no longer scheduled while its last call runs, so it may schedule its key again.
    void schedule(Target target, const std::string& key, Callback callback, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0.0f);
    // Calls `callback` once, `delay` seconds from now (delay 0: on the next update).
    void scheduleOnce(Target target, const std::string& key, Callback callback, float delay);
    void unschedule(Target target, const std::string& key);
    // Forgets the target: its timers, its update callback and its pause mark.
    void unscheduleAll(Target target);
    bool isScheduled(Target target, const std::string& key) const;

    // A paused target's timers and update callback stand still (their time does not run).
    void pauseTarget(Target target);
    void resumeTarget(Target target);
    bool isTargetPaused(Target target) const;

    // Thread-safe: queues `task` to run on the main thread at the start of the next update(),
    // then calls the wake handler (so a window loop that waits for events comes round).
    void performInMainThread(std::function<void()> task);
    // Called from any thread after a task was queued; set on the main thread (empty: none).
    void setWakeHandler(std::function<void()> wake);

    // What a loop that draws on demand asks before it waits (main thread):
    // an update callback of an active target is due every frame;
    bool hasActiveUpdates() const;
    // seconds of frame time until the next timer of an active target fires (infinity: none);
    double secondsUntilNextTimer() const;
    // tasks queued for the main thread and not run yet.
    bool hasQueuedTasks() const;
    // Callbacks run (updates, timers, queued tasks) since the scheduler was created: a frame
    // that ran none of them changed nothing through the scheduler.
    std::uint64_t callbacksRun() const { return callbacksRun_; }

    // Advances time by dt: first drains the main-thread queue, then runs updates and timers.
    void update(float dt);

    // Seconds of frame time since this scheduler was created (sum of the dt given to update).
    double elapsed() const { return elapsed_; }
    std::uint64_t frames() const { return frames_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    double elapsed_ = 0;
    std::uint64_t frames_ = 0;
    std::uint64_t callbacksRun_ = 0;
};

// The scheduler that the director drives. Game code that is not handed one uses this.
Scheduler& mainScheduler();

}  // namespace engine
