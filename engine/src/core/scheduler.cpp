// The frame scheduler. Everything runs on the thread that calls update(); only the main-thread
// queue is shared with other threads. While a tick runs, new updates and timers wait in pending
// lists and removals only mark entries, so the lists being walked never change under the walk.
#include "engine/scheduler.h"

#include <algorithm>
#include <unordered_set>

namespace engine {

namespace {

// Frame steps are floats; summed in double, 45 steps of 1/60 s may still fall a hair short of
// 0.75 s. Treat anything within this of the due time as due.
constexpr double kEpsilon = 1e-6;

}  // namespace

struct Scheduler::Impl {
    struct Update {
        Target target;
        Callback callback;
        int priority;
        std::uint64_t seq;
        bool removed = false;
    };
    struct Timer {
        Target target;
        std::string key;
        Callback callback;
        double interval;
        double delay;
        unsigned repeat;       // fires left after the first (kRepeatForever: endless)
        bool started = false;  // the first call (after the delay) has happened
        double elapsed = 0;    // time since the last call, or since scheduling
        bool removed = false;
    };

    std::vector<Update> updates;  // sorted by (priority, seq)
    std::vector<Update> pendingUpdates;
    std::vector<Timer> timers;  // in order of scheduling
    std::vector<Timer> pendingTimers;
    std::unordered_set<Target> paused;
    std::uint64_t nextSeq = 1;
    bool ticking = false;

    mutable std::mutex queueMutex;
    std::vector<std::function<void()>> queue;
    std::function<void()> wake;  // under queueMutex

    void insertUpdate(Update u) {
        auto pos = std::upper_bound(
            updates.begin(), updates.end(), u,
            [](const Update& a, const Update& b) { return a.priority < b.priority; });
        updates.insert(pos, std::move(u));
    }

    void markUpdateRemoved(Target target) {
        for (Update& u : updates)
            if (u.target == target) u.removed = true;
        for (Update& u : pendingUpdates)
            if (u.target == target) u.removed = true;
    }

    template <typename Pred>
    void markTimersRemoved(Pred pred) {
        for (Timer& t : timers)
            if (pred(t)) t.removed = true;
        for (Timer& t : pendingTimers)
            if (pred(t)) t.removed = true;
    }

    void compact() {
        std::erase_if(updates, [](const Update& u) { return u.removed; });
        std::erase_if(timers, [](const Timer& t) { return t.removed; });
    }

    void mergePending() {
        for (Update& u : pendingUpdates)
            if (!u.removed) insertUpdate(std::move(u));
        pendingUpdates.clear();
        for (Timer& t : pendingTimers)
            if (!t.removed) timers.push_back(std::move(t));
        pendingTimers.clear();
    }

    void addTimer(Timer t) {
        markTimersRemoved([&](const Timer& o) { return o.target == t.target && o.key == t.key; });
        if (ticking) {
            pendingTimers.push_back(std::move(t));
        } else {
            compact();
            timers.push_back(std::move(t));
        }
    }

    // Advances one timer by dt; true when it is due this tick.
    static bool advance(Timer& t, double dt, double& firedAfter) {
        t.elapsed += dt;
        // No delay: the first call comes one interval after scheduling, like every later one.
        const double due = (!t.started && t.delay > 0) ? t.delay : t.interval;
        if (t.elapsed + kEpsilon < due) return false;
        firedAfter = t.elapsed;
        t.elapsed -= due;  // leftover carried into the next interval
        if (t.elapsed < 0) t.elapsed = 0;
        return true;
    }
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}
Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(Target target, Callback callback, int priority) {
    Impl& d = *impl_;
    d.markUpdateRemoved(target);
    Impl::Update u{target, std::move(callback), priority, d.nextSeq++};
    if (d.ticking) {
        d.pendingUpdates.push_back(std::move(u));
    } else {
        d.compact();
        d.insertUpdate(std::move(u));
    }
}

void Scheduler::unscheduleUpdate(Target target) {
    impl_->markUpdateRemoved(target);
    if (!impl_->ticking) impl_->compact();
}

void Scheduler::schedule(Target target, const std::string& key, Callback callback, float interval,
                         unsigned repeat, float delay) {
    Impl::Timer t{target,
                  key,
                  std::move(callback),
                  std::max(0.0, double(interval)),
                  std::max(0.0, double(delay)),
                  repeat};
    impl_->addTimer(std::move(t));
}

void Scheduler::scheduleOnce(Target target, const std::string& key, Callback callback,
                             float delay) {
    // Interval = delay, so a zero delay still means "on the next update".
    Impl::Timer t{target,
                  key,
                  std::move(callback),
                  std::max(0.0, double(delay)),
                  std::max(0.0, double(delay)),
                  0};
    impl_->addTimer(std::move(t));
}

void Scheduler::unschedule(Target target, const std::string& key) {
    impl_->markTimersRemoved(
        [&](const Impl::Timer& t) { return t.target == target && t.key == key; });
    if (!impl_->ticking) impl_->compact();
}

void Scheduler::unscheduleAll(Target target) {
    // The target is done with the scheduler: a pause mark left behind would freeze whatever
    // object is later created at the same address.
    impl_->paused.erase(target);
    impl_->markUpdateRemoved(target);
    impl_->markTimersRemoved([&](const Impl::Timer& t) { return t.target == target; });
    if (!impl_->ticking) impl_->compact();
}

bool Scheduler::isScheduled(Target target, const std::string& key) const {
    auto match = [&](const Impl::Timer& t) {
        return !t.removed && t.target == target && t.key == key;
    };
    return std::any_of(impl_->timers.begin(), impl_->timers.end(), match) ||
           std::any_of(impl_->pendingTimers.begin(), impl_->pendingTimers.end(), match);
}

void Scheduler::pauseTarget(Target target) {
    impl_->paused.insert(target);
}
void Scheduler::resumeTarget(Target target) {
    impl_->paused.erase(target);
}
bool Scheduler::isTargetPaused(Target target) const {
    return impl_->paused.count(target) > 0;
}

void Scheduler::performInMainThread(std::function<void()> task) {
    std::function<void()> wake;
    {
        std::lock_guard lock(impl_->queueMutex);
        impl_->queue.push_back(std::move(task));
        wake = impl_->wake;
    }
    if (wake) wake();
}

void Scheduler::setWakeHandler(std::function<void()> wake) {
    std::lock_guard lock(impl_->queueMutex);
    impl_->wake = std::move(wake);
}

bool Scheduler::hasActiveUpdates() const {
    auto active = [&](const Impl::Update& u) {
        return !u.removed && impl_->paused.count(u.target) == 0;
    };
    return std::any_of(impl_->updates.begin(), impl_->updates.end(), active) ||
           std::any_of(impl_->pendingUpdates.begin(), impl_->pendingUpdates.end(), active);
}

double Scheduler::secondsUntilNextTimer() const {
    double next = std::numeric_limits<double>::infinity();
    auto consider = [&](const Impl::Timer& t) {
        if (t.removed || impl_->paused.count(t.target)) return;
        const double due = (!t.started && t.delay > 0) ? t.delay : t.interval;
        next = std::min(next, std::max(0.0, due - t.elapsed));
    };
    for (const Impl::Timer& t : impl_->timers) consider(t);
    for (const Impl::Timer& t : impl_->pendingTimers) consider(t);
    return next;
}

bool Scheduler::hasQueuedTasks() const {
    std::lock_guard lock(impl_->queueMutex);
    return !impl_->queue.empty();
}

void Scheduler::update(float dt) {
    Impl& d = *impl_;
    ++frames_;
    elapsed_ += dt;

    // Tasks queued by these tasks (or meanwhile by other threads) run on the next update.
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(d.queueMutex);
        tasks.swap(d.queue);
    }
    for (auto& task : tasks)
        if (task) task();
    callbacksRun_ += tasks.size();

    d.ticking = true;
    // Indices, not iterators: nothing is inserted during the tick, but be plain about it.
    for (std::size_t i = 0; i < d.updates.size(); ++i) {
        Impl::Update& u = d.updates[i];
        if (u.removed || d.paused.count(u.target)) continue;
        ++callbacksRun_;
        u.callback(dt);
    }
    for (std::size_t i = 0; i < d.timers.size(); ++i) {
        Impl::Timer& t = d.timers[i];
        if (t.removed || d.paused.count(t.target)) continue;
        double firedAfter = 0;
        if (!Impl::advance(t, dt, firedAfter)) continue;
        bool last;
        if (!t.started) {
            t.started = true;
            last = t.repeat == 0;
        } else {
            if (t.repeat != kRepeatForever) --t.repeat;
            last = t.repeat == 0;
        }
        // A finished timer is gone before its last call, so the callback may schedule the
        // same key again.
        if (last) t.removed = true;
        ++callbacksRun_;
        t.callback(static_cast<float>(firedAfter));
    }
    d.ticking = false;
    d.compact();
    d.mergePending();
}

Scheduler& mainScheduler() {
    static Scheduler instance;
    return instance;
}

}  // namespace engine
