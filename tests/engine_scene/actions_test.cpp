// Action timing on the frame clock: eased values at chosen frames against the easing formulas,
// the ends of sequences and spawns, leftover time, stacked moves and pausing.
#include <cmath>

#include "engine/actions.h"
#include "engine/scene.h"
#include "scene_support.h"

using namespace engine;
namespace a = engine::actions;

namespace {

// Gives each test a fresh node in a running scene, so its actions advance with frames(). The base
// SetUp must run first, because scene is used right after it.
class ActionsTest : public scene_test::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        node = std::make_shared<Node>();
        scene->addChild(node);
    }
    std::shared_ptr<Node> node;
};

// Pairs an engine easing with the formula it must match: wrap builds the eased action, curve maps
// the elapsed fraction to the expected progress.
struct EaseCase {
    const char* name;
    std::function<TimedActionPtr(TimedActionPtr)> wrap;
    std::function<float(float)> curve;
};

// The curves written out independently of the engine's code.
float powIn(float t, float r) {
    return std::pow(t, r);
}
// Two mirrored halves that meet at 0.5. With r = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float inOutRef(float t, float r) {
    return t < 0.5f ? 0.5f * std::pow(2 * t, r) : 1 - 0.5f * std::pow(2 - 2 * t, r);
}
float backInRef(float t) {
    return t * t * (2.70158f * t - 1.70158f);
}
// The mirror of backInRef, passing 1 before it settles there: t = 0.5 gives about 1.088.
float backOutRef(float t) {
    float u = t - 1;
    return u * u * (2.70158f * u + 1.70158f) + 1;
}

// easeOut takes the root where easeIn takes the power, so "out 2" is checked against t^0.5 and
// "out 0.5" against t^2. The static list is built once and keeps the returned reference valid.
const std::vector<EaseCase>& easeCases() {
    static const std::vector<EaseCase> cases = {
        {"linear", [](TimedActionPtr x) { return x; }, [](float t) { return t; }},
        {"in 2", [](TimedActionPtr x) { return a::easeIn(x, 2); },
         [](float t) { return powIn(t, 2); }},
        {"in 0.5", [](TimedActionPtr x) { return a::easeIn(x, 0.5f); },
         [](float t) { return powIn(t, 0.5f); }},
        {"out 2", [](TimedActionPtr x) { return a::easeOut(x, 2); },
         [](float t) { return std::pow(t, 0.5f); }},
        {"out 0.5", [](TimedActionPtr x) { return a::easeOut(x, 0.5f); },
         [](float t) { return t * t; }},
        {"in-out 2", [](TimedActionPtr x) { return a::easeInOut(x, 2); },
         [](float t) { return inOutRef(t, 2); }},
        {"in-out 3", [](TimedActionPtr x) { return a::easeInOut(x, 3); },
         [](float t) { return inOutRef(t, 3); }},
        {"back in", [](TimedActionPtr x) { return a::backIn(x); }, backInRef},
        {"back out", [](TimedActionPtr x) { return a::backOut(x); }, backOutRef},
    };
    return cases;
}

TEST_F(ActionsTest, EasedMoveScaleAndFadeFollowTheirCurvesFrameByFrame) {
    for (const EaseCase& c : easeCases()) {
        SCOPED_TRACE(c.name);
        for (int stopAt : {6, 15, 30, 45, 59, 60}) {
            SCOPED_TRACE(stopAt);
            // Rounds that stop before frame 60 leave actions running; unless stopped here, they
            // would go on changing the node in the next round.
            node->stopAllActions();
            node->setPosition(10, 20);
            node->setScale(1);
            node->setOpacity(200);
            node->runAction(c.wrap(a::moveTo(1.0f, {110, 220})));
            node->runAction(c.wrap(a::scaleTo(1.0f, 3.0f, 0.5f)));
            node->runAction(c.wrap(a::fadeTo(1.0f, 0)));
            frames(stopAt);
            // For "in 2" at frame 30, k is 0.25, so the position is (35, 70), the scale 1.5 by
            // 0.875 and the opacity 150.
            float k = c.curve(static_cast<float>(stopAt) / 60.0f);
            EXPECT_NEAR(node->position().x, 10 + 100 * k, 1e-2);
            EXPECT_NEAR(node->position().y, 20 + 200 * k, 1e-2);
            EXPECT_NEAR(node->scaleX(), 1 + 2 * k, 1e-4);
            EXPECT_NEAR(node->scaleY(), 1 - 0.5f * k, 1e-4);
            // Opacity is whole numbers; overshooting curves are held inside 0..255.
            float want = std::clamp(200 - 200 * k, 0.0f, 255.0f);
            // "back out" at frame 30 wants about 200 - 217.5, held at 0. The tolerance of just
            // over 1 leaves room for rounding to a whole number.
            EXPECT_NEAR(node->opacity(), want, 1.01);
            EXPECT_EQ(node->hasRunningActions(), stopAt < 60);
        }
    }
}

TEST_F(ActionsTest, SequenceEndsExactlyAtTheSumOfItsStepsAndItsCallRunsOnce) {
    int calls = 0;
    node->runAction(
        a::sequence({a::delay(0.25f), a::moveBy(0.25f, {60, 0}), a::call([&] { ++calls; })}));
    // 29 frames are about 0.483 s, just short of the 0.25 + 0.25 s of the steps.
    frames(29);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(node->hasRunningActions());
    frames(1);  // 30 frames = 0.5 s
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(node->position().x, 60);
    EXPECT_FALSE(node->hasRunningActions());
    frames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionsTest, SpawnEndsWithItsLongestPart) {
    node->runAction(a::spawn({a::moveBy(0.2f, {10, 0}), a::fadeOut(0.5f), a::scaleTo(0.1f, 2)}));
    // 12 frames are 0.2 s: the move ends here and the scale ended at 0.1 s, but the 0.5 s fade
    // keeps the spawn running until frame 30.
    frames(12);
    EXPECT_FLOAT_EQ(node->position().x, 10);
    EXPECT_FLOAT_EQ(node->scale(), 2);
    EXPECT_TRUE(node->hasRunningActions());
    frames(17);
    EXPECT_TRUE(node->hasRunningActions());
    frames(1);
    EXPECT_FALSE(node->hasRunningActions());
    EXPECT_EQ(node->opacity(), 0);
}

TEST_F(ActionsTest, LeftoverTimeOfAFinishedStepGoesToTheNextStep) {
    node->runAction(a::sequence({a::moveBy(0.25f, {100, 0}), a::moveBy(0.25f, {0, 100})}));
    director().step(0.3f);  // 0.25 finishes the first, 0.05 goes to the second
    EXPECT_FLOAT_EQ(node->position().x, 100);
    // 0.05 s of 0.25 s is a fifth of the second move, hence 20 of 100.
    EXPECT_NEAR(node->position().y, 20, 1e-3);
}

TEST_F(ActionsTest, RepeatForeverKeepsGoingAndRepeatCountsExactly) {
    int ticks = 0;
    node->runAction(a::repeatForever(a::sequence({a::delay(0.1f), a::call([&] { ++ticks; })})));
    int counted = 0;
    auto other = std::make_shared<Node>();
    scene->addChild(other);
    other->runAction(a::repeat(a::sequence({a::delay(0.05f), a::call([&] { ++counted; })}), 3));
    frames(60);
    // A cycle of 0.1 s is 6 frames, so 60 frames give 10 calls; time lost or gained at each
    // cycle's end would change the count. The counted repeat needs just 9 frames.
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(counted, 3);
    EXPECT_TRUE(node->hasRunningActions());
    EXPECT_FALSE(other->hasRunningActions());
    node->stopAllActions();
    // Long enough for two more cycles, had the stop not worked.
    frames(12);
    EXPECT_EQ(ticks, 10);
}

TEST_F(ActionsTest, MovesStackWithPositionsSetMeanwhile) {
    node->setPosition(0, 0);
    // The move must add its own share each frame; writing a position computed from its start would
    // wipe out the 50 set halfway.
    node->runAction(a::moveBy(1.0f, {100, 0}));
    frames(30);
    // A finger drag moves the node while the move still runs; both changes are kept.
    node->setPosition(node->position() + Vec2{0, 50});
    frames(30);
    EXPECT_NEAR(node->position().x, 100, 1e-3);
    EXPECT_NEAR(node->position().y, 50, 1e-3);
}

TEST_F(ActionsTest, ActionStartedDuringATickFirstAdvancesOnTheNextTick) {
    auto mover = a::moveBy(1.0f, {60, 0});
    node->runAction(a::call([&] { node->runAction(mover); }));
    frames(1);
    // The new move gets no share of the frame that started it; one frame later it has done 1/60 of
    // 60, which is 1.
    EXPECT_FLOAT_EQ(node->position().x, 0);
    EXPECT_TRUE(node->hasRunningActions());
    frames(1);
    EXPECT_NEAR(node->position().x, 1, 1e-4);
}

TEST_F(ActionsTest, ActionsOfANodeOutsideTheRunningSceneWaitForItToEnter) {
    auto loose = std::make_shared<Node>();
    loose->runAction(a::moveBy(0.5f, {30, 0}));
    // Waiting must not use up the action's time: its 0.5 s begins once the node enters, so the
    // whole 30 units fall in the next 30 frames.
    frames(30);
    EXPECT_FLOAT_EQ(loose->position().x, 0);
    scene->addChild(loose);
    frames(30);
    EXPECT_FLOAT_EQ(loose->position().x, 30);
}

TEST_F(ActionsTest, StoppingOneActionByTagLeavesTheOthers) {
    auto move = a::moveBy(1.0f, {60, 0});
    move->setTag(7);
    node->runAction(move);
    node->runAction(a::fadeOut(1.0f));
    frames(30);
    node->stopActionByTag(7);
    EXPECT_EQ(node->runningActionCount(), 1u);
    // x is about 30 here, halfway through the move, and must stay there while the untagged fade
    // goes on to reach 0 at frame 60.
    float x = node->position().x;
    frames(30);
    EXPECT_FLOAT_EQ(node->position().x, x);
    EXPECT_EQ(node->opacity(), 0);
}

}  // namespace
