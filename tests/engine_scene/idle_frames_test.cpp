// Drawing on demand in a real window loop (dummy video driver): an idle scene is presented once
// and then waits for its timer; a running action is presented every frame; an action that a
// timer starts after an idle wait begins from its start instead of jumping by the time waited.
#include "engine/actions.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "scene_support.h"

using namespace engine;

namespace {

class IdleFramesTest : public scene_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        reset(BackendMode::Window, {100, 100}, {100, 100});
        if (director().mode() != BackendMode::Window) GTEST_SKIP() << "no window here";
        director().setFrameInterval(1.0f / 60.0f);  // other suites leave their own
        framesBefore = director().frameCount();
        scene = std::make_shared<Scene>();
        scene->addChild(std::make_shared<ColorLayer>(Color4{40, 40, 90, 255}));
        box = std::make_shared<ColorLayer>(Color4{200, 0, 0, 255}, Size{10, 10});
        scene->addChild(box);
        director().runScene(scene);
    }
    // Ends the window loop `seconds` of frame time from now.
    void endAfter(float seconds) {
        mainScheduler().scheduleOnce(
            this, "end", [](float) { director().end(); }, seconds);
    }
    void TearDown() override {
        mainScheduler().unscheduleAll(this);
        SceneTest::TearDown();
    }
    std::shared_ptr<Scene> scene;
    std::shared_ptr<ColorLayer> box;
    std::uint64_t framesBefore = 0;
};

TEST_F(IdleFramesTest, AnIdleSecondPresentsOnlyTheFirstFrameAndTheTimersFrame) {
    endAfter(1.0f);
    director().run();
    // The first frame, and at most the one in which the timer fired.
    EXPECT_GE(director().presentedFrames(), 1u);
    EXPECT_LE(director().presentedFrames(), 2u);
    EXPECT_LE(director().frameCount() - framesBefore, 3u) << "the loop stepped frames while idle";
    EXPECT_GE(mainScheduler().elapsed(), 1.0 - 1e-6) << "the wait passed as timer time";
}

TEST_F(IdleFramesTest, ARunningActionIsPresentedEveryFrame) {
    box->runAction(actions::moveBy(0.5f, {50, 0}));
    endAfter(1.0f);
    director().run();
    // About 30 frames of movement at 60 a second, then the idle rest.
    EXPECT_GE(director().presentedFrames(), 15u);
    EXPECT_LE(director().presentedFrames(), 45u);
    EXPECT_FLOAT_EQ(box->position().x, 50);
}

TEST_F(IdleFramesTest, AnActionStartedAfterAnIdleWaitStartsFromItsBeginning) {
    float seenAt = -1;
    mainScheduler().scheduleOnce(
        this, "start",
        [this](float) {
            box->runAction(actions::moveBy(1.0f, {100, 0}));
        },
        0.5f);
    mainScheduler().scheduleOnce(
        this, "look", [&](float) { seenAt = box->position().x; }, 0.7f);
    endAfter(0.8f);
    director().run();
    // 0.2 s into a 1 s move: about 20. Had the 0.5 s of waiting leaked into the action's first
    // step it would be at 70 or more.
    EXPECT_GT(seenAt, 0);
    EXPECT_LT(seenAt, 50);
}

}  // namespace
