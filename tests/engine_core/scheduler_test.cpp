#include "engine/scheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

using engine::kFrameStep;
using engine::Scheduler;

namespace {

const char kTargets[2] = {};
const void* const a = &kTargets[0];
const void* const b = &kTargets[1];

// Steps `s` in frame steps until `fired` turns true or `limit` frames passed; the frame
// number it fired on (1-based), or 0.
int framesUntil(Scheduler& s, const bool& fired, int limit = 1000) {
    for (int frame = 1; frame <= limit; ++frame) {
        s.update(kFrameStep);
        if (fired) return frame;
    }
    return 0;
}

struct OnceCase {
    float delay;
    int frame;
};

class ScheduleOnceFrames : public ::testing::TestWithParam<OnceCase> {};

TEST_P(ScheduleOnceFrames, FiresOnTheExpectedFrameAndOnlyOnce) {
    Scheduler s;
    int calls = 0;
    bool fired = false;
    s.scheduleOnce(
        a, "t", [&](float) { ++calls, fired = true; }, GetParam().delay);
    EXPECT_EQ(framesUntil(s, fired), GetParam().frame);
    for (int i = 0; i < 200; ++i) s.update(kFrameStep);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(s.isScheduled(a, "t"));
}

INSTANTIATE_TEST_SUITE_P(Delays, ScheduleOnceFrames,
                         ::testing::Values(OnceCase{0.0f, 1}, OnceCase{1.0f / 60.0f, 1},
                                           OnceCase{0.5f, 30}, OnceCase{0.75f, 45},
                                           OnceCase{2.0f, 120}));

TEST(SchedulerInterval, RepeatCountAndDelayGiveExactFrames) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {0.5f, 2, 0.0f, {30, 60, 90}},        // no delay: first call one interval in
        {0.25f, 3, 1.0f, {60, 75, 90, 105}},  // first call at the delay
        {0.0f, 4, 0.0f, {1, 2, 3, 4, 5}},     // every frame
        {1.0f, 0, 0.0f, {60}},                // repeat 0: once
    };
    for (const Case& c : cases) {
        Scheduler s;
        std::vector<int> frames;
        int frame = 0;
        s.schedule(
            a, "t", [&](float) { frames.push_back(frame); }, c.interval, c.repeat, c.delay);
        for (frame = 1; frame <= 300; ++frame) s.update(kFrameStep);
        EXPECT_EQ(frames, c.frames) << "interval " << c.interval << " repeat " << c.repeat;
        EXPECT_FALSE(s.isScheduled(a, "t"));
    }
}

TEST(SchedulerInterval, LeftoverTimeIsCarried) {
    // dt 0.375 against an interval of 0.5: without carrying, it would fire every second frame.
    Scheduler s;
    int calls = 0;
    s.schedule(
        a, "t", [&](float) { ++calls; }, 0.5f);
    for (int i = 0; i < 8; ++i) s.update(0.375f);  // 3.0 s
    EXPECT_EQ(calls, 6);
}

TEST(SchedulerInterval, FiresOncePerUpdateWhenSeveralIntervalsPassed) {
    Scheduler s;
    int calls = 0;
    s.schedule(
        a, "t", [&](float) { ++calls; }, 0.125f);
    s.update(0.4375f);  // three and a half intervals at once
    EXPECT_EQ(calls, 1);
    s.update(0);
    s.update(0);
    EXPECT_EQ(calls, 3);
    s.update(0);
    EXPECT_EQ(calls, 3);  // the half interval left is not due
}

TEST(SchedulerPause, PausedTargetsTimeStandsStill) {
    Scheduler s;
    bool fired = false;
    int updatesA = 0, updatesB = 0;
    s.scheduleOnce(
        a, "t", [&](float) { fired = true; }, 0.5f);  // 30 frames
    s.scheduleUpdate(a, [&](float) { ++updatesA; });
    s.scheduleUpdate(b, [&](float) { ++updatesB; });
    for (int i = 0; i < 10; ++i) s.update(kFrameStep);
    s.pauseTarget(a);
    EXPECT_TRUE(s.isTargetPaused(a));
    for (int i = 0; i < 100; ++i) s.update(kFrameStep);
    EXPECT_FALSE(fired);
    EXPECT_EQ(updatesA, 10);
    EXPECT_EQ(updatesB, 110);
    s.resumeTarget(a);
    for (int i = 0; i < 19; ++i) s.update(kFrameStep);
    EXPECT_FALSE(fired);
    s.update(kFrameStep);
    EXPECT_TRUE(fired);
    EXPECT_EQ(updatesA, 30);
}

// An owner that is paused when it goes away must not leave the pause behind for the next
// object the allocator puts at the same address.
TEST(SchedulerPause, UnscheduleAllForgetsThePause) {
    Scheduler s;
    s.pauseTarget(a);
    s.unscheduleAll(a);
    EXPECT_FALSE(s.isTargetPaused(a));
    bool fired = false;
    s.scheduleOnce(
        a, "next owner", [&](float) { fired = true; }, 0.0f);
    s.update(kFrameStep);
    EXPECT_TRUE(fired);
}

TEST(SchedulerRemoval, UnscheduleDuringTickIsSafe) {
    Scheduler s;
    int selfCalls = 0, otherCalls = 0, updateCalls = 0;
    // Both due on the same frame; the first removes the second before it runs.
    s.schedule(
        a, "self",
        [&](float) {
            ++selfCalls;
            s.unschedule(a, "self");
            s.unschedule(b, "other");
        },
        0.0f);
    s.schedule(
        b, "other", [&](float) { ++otherCalls; }, 0.0f);
    s.scheduleUpdate(a, [&](float) { s.unscheduleUpdate(b); });
    s.scheduleUpdate(
        b, [&](float) { ++updateCalls; }, 1);
    for (int i = 0; i < 5; ++i) s.update(kFrameStep);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(otherCalls, 0);
    EXPECT_EQ(updateCalls, 0);
    EXPECT_FALSE(s.isScheduled(a, "self"));
    EXPECT_FALSE(s.isScheduled(b, "other"));
}

TEST(SchedulerRemoval, UnscheduleAllStopsTimersAndUpdate) {
    Scheduler s;
    int calls = 0;
    s.schedule(
        a, "x", [&](float) { ++calls; }, 0.0f);
    s.scheduleOnce(
        a, "y", [&](float) { ++calls; }, 0.1f);
    s.scheduleUpdate(a, [&](float) { ++calls; });
    s.unscheduleAll(a);
    for (int i = 0; i < 20; ++i) s.update(kFrameStep);
    EXPECT_EQ(calls, 0);
}

TEST(SchedulerAdding, CallbacksAddedDuringTickRunFromTheNextTick) {
    Scheduler s;
    std::vector<std::string> log;
    s.scheduleUpdate(a, [&](float) {
        if (s.frames() == 1) {
            s.scheduleUpdate(
                b, [&](float) { log.push_back("update b " + std::to_string(s.frames())); }, 10);
            s.scheduleOnce(
                b, "once", [&](float) { log.push_back("once " + std::to_string(s.frames())); },
                0.0f);
        }
    });
    s.update(kFrameStep);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(s.isScheduled(b, "once"));
    s.update(kFrameStep);
    EXPECT_EQ(log, (std::vector<std::string>{"update b 2", "once 2"}));
}

TEST(SchedulerAdding, OnceTimerCanRescheduleItsOwnKey) {
    Scheduler s;
    std::vector<std::uint64_t> frames;
    std::function<void(float)> tick = [&](float) {
        frames.push_back(s.frames());
        if (frames.size() < 3) s.scheduleOnce(a, "again", tick, 0.5f);
    };
    s.scheduleOnce(a, "again", tick, 0.5f);
    for (int i = 0; i < 200; ++i) s.update(kFrameStep);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{30, 60, 90}));
}

TEST(SchedulerUpdates, RunByPriorityThenOrderOfAdding) {
    Scheduler s;
    std::string order;
    const char names[] = "abcde";
    s.scheduleUpdate(
        &names[0], [&](float) { order += 'a'; }, 5);
    s.scheduleUpdate(
        &names[1], [&](float) { order += 'b'; }, 0);
    s.scheduleUpdate(
        &names[2], [&](float) { order += 'c'; }, -1);
    s.scheduleUpdate(
        &names[3], [&](float) { order += 'd'; }, 0);
    s.scheduleUpdate(
        &names[4], [&](float) { order += 'e'; }, 5);
    s.update(kFrameStep);
    EXPECT_EQ(order, "cbdae");
    // Scheduling a target again replaces its callback (and its place).
    s.scheduleUpdate(
        &names[1], [&](float) { order += 'B'; }, 10);
    order.clear();
    s.update(kFrameStep);
    EXPECT_EQ(order, "cdaeB");
}

TEST(SchedulerUpdates, DtElapsedAndFrames) {
    Scheduler s;
    float seen = 0;
    s.scheduleUpdate(a, [&](float dt) { seen = dt; });
    for (int i = 0; i < 120; ++i) s.update(kFrameStep);
    EXPECT_FLOAT_EQ(seen, kFrameStep);
    EXPECT_EQ(s.frames(), 120u);
    EXPECT_NEAR(s.elapsed(), 2.0, 1e-5);
}

TEST(SchedulerMainThread, TasksFromManyThreadsAllRunOnTheNextUpdateOnTheMainThread) {
    Scheduler s;
    const auto mainId = std::this_thread::get_id();
    constexpr int kThreads = 8, kPerThread = 500;
    std::atomic<int> ran{0};
    std::atomic<int> offMain{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kPerThread; ++i)
                s.performInMainThread([&] {
                    ++ran;
                    if (std::this_thread::get_id() != mainId) ++offMain;
                });
        });
    // Updates while the threads post: every task runs exactly once, wherever it lands.
    for (int i = 0; i < 20; ++i) s.update(kFrameStep);
    for (auto& th : threads) th.join();
    s.update(kFrameStep);
    EXPECT_EQ(ran.load(), kThreads * kPerThread);
    EXPECT_EQ(offMain.load(), 0);

    // After the threads are done, nothing runs until the next update.
    s.performInMainThread([&] { ++ran; });
    EXPECT_EQ(ran.load(), kThreads * kPerThread);
    s.update(kFrameStep);
    EXPECT_EQ(ran.load(), kThreads * kPerThread + 1);
}

TEST(SchedulerMainThread, TaskQueuedByATaskRunsOnTheFollowingUpdate) {
    Scheduler s;
    int inner = 0;
    s.performInMainThread([&] { s.performInMainThread([&] { ++inner; }); });
    s.update(kFrameStep);
    EXPECT_EQ(inner, 0);
    s.update(kFrameStep);
    EXPECT_EQ(inner, 1);
}

// What a loop that draws on demand asks before it waits: the next due timer of an active target,
// per-frame updates, queued tasks, and a wake call for each task queued.
TEST(SchedulerIdle, NextDueTimerUpdatesAndQueuedTasksTellWhetherALoopMayWait) {
    Scheduler s;
    int wakes = 0;
    s.setWakeHandler([&] { ++wakes; });
    EXPECT_TRUE(std::isinf(s.secondsUntilNextTimer()));
    EXPECT_FALSE(s.hasActiveUpdates());

    s.schedule(
        a, "every 2 s", [](float) {}, 2.0f);
    s.scheduleOnce(
        b, "in 0.5 s", [](float) {}, 0.5f);
    s.schedule(
        a, "delayed", [](float) {}, 1.0f, Scheduler::kRepeatForever, 3.0f);
    EXPECT_NEAR(s.secondsUntilNextTimer(), 0.5, 1e-6);
    s.update(0.25f);
    EXPECT_NEAR(s.secondsUntilNextTimer(), 0.25, 1e-6);
    s.pauseTarget(b);  // a paused target's timer does not wake anyone
    EXPECT_NEAR(s.secondsUntilNextTimer(), 1.75, 1e-6);
    s.resumeTarget(b);
    s.update(0.25f);  // the one-shot fires and is gone
    EXPECT_NEAR(s.secondsUntilNextTimer(), 1.5, 1e-6);

    s.scheduleUpdate(b, [](float) {});
    EXPECT_TRUE(s.hasActiveUpdates());
    s.pauseTarget(b);
    EXPECT_FALSE(s.hasActiveUpdates());

    const std::uint64_t ran = s.callbacksRun();
    s.performInMainThread([] {});
    EXPECT_EQ(wakes, 1);
    EXPECT_TRUE(s.hasQueuedTasks());
    s.update(kFrameStep);
    EXPECT_FALSE(s.hasQueuedTasks());
    EXPECT_EQ(s.callbacksRun(), ran + 1);  // the task; the paused update did not run
    s.setWakeHandler(nullptr);
    s.performInMainThread([] {});
    EXPECT_EQ(wakes, 1);
}

}  // namespace
