// The rules' own clock: due steps run in the order asked, paused owners wait, cancelled steps
// never run, and steps asked for while the time moves wait for the next advance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/step_clock.h"

namespace {

TEST(StepClockTest, RunsDueStepsOnceInTheOrderAskedAndPausedOwnersWait) {
    StepClock clock;
    std::vector<std::string> ran;
    const int a = 0, b = 0;
    clock.runAfter(&a, 0.5f, [&] { ran.push_back("a late"); });
    clock.runAfter(&b, 0.1f, [&] { ran.push_back("b"); });
    clock.runAfter(&a, 0.1f, [&] { ran.push_back("a early"); });
    clock.pause(&b);
    clock.advance(0.2);
    EXPECT_EQ(ran, (std::vector<std::string>{"a early"}));
    clock.resume(&b);
    clock.advance(0.1);  // b's time ran 0.1 s only, which is its delay
    EXPECT_EQ(ran, (std::vector<std::string>{"a early", "b"}));
    clock.advance(0.2);  // 45 frame steps of float 1/60 fall a hair short; this is exact
    EXPECT_EQ(ran, (std::vector<std::string>{"a early", "b", "a late"}));
    clock.advance(1.0);
    EXPECT_EQ(ran.size(), 3u);
    EXPECT_EQ(clock.pending(), 0u);
    EXPECT_DOUBLE_EQ(clock.elapsed(), 1.5);
}

TEST(StepClockTest, CancelledStepsNeverRunAndNewStepsWaitForTheNextAdvance) {
    StepClock clock;
    std::vector<std::string> ran;
    const int a = 0, b = 0;
    clock.runAfter(&a, 0.0f, [&] {
        ran.push_back("first");
        clock.runAfter(&a, 0.0f, [&] { ran.push_back("asked while running"); });
        clock.cancelAll(&b);
    });
    clock.runAfter(&b, 0.0f, [&] { ran.push_back("cancelled"); });
    clock.advance(0.01);
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    clock.advance(0.01);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "asked while running"}));

    float frames = 0;
    clock.runAfter(&a, 0.75f, [&] { ran.push_back("after 45 frames"); });
    for (int i = 0; i < 45; ++i, ++frames) clock.advance(1.0f / 60.0f);
    EXPECT_EQ(ran.back(), "after 45 frames") << frames;
}

}  // namespace
