// Touch dispatch: topmost listener first, swallowing, claimed touches followed to their end,
// hidden and paused nodes left out; key releases with the back key code.
#include "engine/input.h"
#include "engine/drag_gesture.h"
#include "engine/scene.h"
#include "scene_support.h"

using namespace engine;

namespace {

// Each test hangs layers under the running scene, puts listeners on them and injects input through
// the director. The listeners write to one shared log, and the tests compare the whole of it, so a
// wrong order, an extra event and a missing one all show up.
class InputTest : public scene_test::RunningSceneTest {
protected:
    // A listener on `node` that logs "<name> began/moved/ended" and claims when `claim`.
    std::shared_ptr<TouchListener> listen(Node& node, const std::string& name, bool claim,
                                          bool swallow) {
        auto l = std::make_shared<TouchListener>();
        l->swallow = swallow;
        // The name and the claim are captured by value, because these parameters are gone by the
        // time a touch arrives.
        l->onBegan = [this, name, claim](const Touch&) {
            log.push_back(name + " began");
            return claim;
        };
        // Only the horizontal step since the last event is logged, cut to a whole number: from x
        // 10 to x 15 gives "moved 5".
        l->onMoved = [this, name](const Touch& t) {
            log.push_back(name + " moved " + std::to_string(static_cast<int>(t.delta().x)));
        };
        l->onEnded = [this, name](const Touch&) { log.push_back(name + " ended"); };
        // Most callers drop the returned pointer and the listener still hears touches, so the
        // node's own reference is enough to keep it.
        node.addTouchListener(l);
        return l;
    }

    std::shared_ptr<Layer> layer(int z) {
        auto l = std::make_shared<Layer>();
        scene->addChild(l, z);
        return l;
    }

    std::vector<std::string> log;
    using Log = std::vector<std::string>;
};

// The layers are added in the order 0, 5, 1, so the log can only match if z decides and not the
// order of adding. Top declines and gets no moved or ended. Middle claims without swallowing, so
// bottom is offered the touch too and both follow it.
TEST_F(InputTest, TopmostListenerFirstAndClaimedTouchesFollowedToTheirEnd) {
    auto bottom = layer(0);
    auto top = layer(5);
    auto middle = layer(1);
    listen(*bottom, "bottom", true, false);
    listen(*top, "top", false, false);
    listen(*middle, "middle", true, false);
    director().injectTouchBegan({10, 10});
    director().injectTouchMoved({15, 10});
    director().injectTouchEnded({15, 10});
    EXPECT_EQ(log, (Log{"top began", "middle began", "bottom began", "middle moved 5",
                        "bottom moved 5", "middle ended", "bottom ended"}));
}

TEST_F(InputTest, ASwallowingClaimHidesTheTouchFromLowerListeners) {
    auto bottom = layer(0);
    auto top = layer(1);
    listen(*bottom, "bottom", true, false);
    listen(*top, "top", true, true);
    // A tap is a began and an ended at one point, with no move between them.
    director().injectTap({1, 1});
    EXPECT_EQ(log, (Log{"top began", "top ended"}));
    // A swallowing listener that declines lets the touch through.
    log.clear();
    // The first listener has to go, or it would still claim and swallow the second tap before
    // bottom heard it.
    top->removeAllListeners();
    listen(*top, "top", false, true);
    director().injectTap({1, 1});
    EXPECT_EQ(log, (Log{"top began", "bottom began", "bottom ended"}));
}

TEST_F(InputTest, HiddenNodesAndTheirChildrenHearNoTouches) {
    auto parent = layer(0);
    auto child = std::make_shared<Node>();
    parent->addChild(child);
    listen(*parent, "parent", true, false);
    listen(*child, "child", true, false);
    // The child's own visible flag stays true here; it falls silent because its parent is hidden.
    parent->setVisible(false);
    director().injectTap({1, 1});
    EXPECT_TRUE(log.empty());
    parent->setVisible(true);
    child->setVisible(false);
    director().injectTap({1, 1});
    EXPECT_EQ(log, (Log{"parent began", "parent ended"}));
}

TEST_F(InputTest, APausedNodeHearsNothingWhileItsChildrenStillDo) {
    auto game = layer(0);
    auto menu = std::make_shared<Layer>();
    game->addChild(menu, 10);
    listen(*game, "game", true, false);
    listen(*menu, "menu", true, false);
    int backs = 0;
    auto keys = std::make_shared<KeyListener>();
    keys->onReleased = [&](int code) {
        // The local variable does not hide the namespace of the same name: before :: the language
        // looks only for namespaces and types.
        if (code == keys::kBack) ++backs;
        return code == keys::kBack;
    };
    game->addKeyListener(keys);
    game->pause();
    director().injectTap({1, 1});
    director().injectKeyReleased(keys::kBack);
    EXPECT_EQ(log, (Log{"menu began", "menu ended"}));
    EXPECT_EQ(backs, 0);
    game->resume();
    // The handler counts only kBack, so an Escape release has to arrive at the listener as the
    // back key. It also shows that resuming is enough to hear keys again, without adding the
    // listener anew.
    director().injectKeyReleased(keys::kEscape);
    EXPECT_EQ(backs, 1);
}

TEST_F(InputTest, OneTouchAtATimeAndNoneOutsideTheRunningScene) {
    auto l = layer(0);
    listen(*l, "l", true, false);
    // The local pointer keeps this layer and its listener alive, so its silence comes from being
    // outside the scene and not from having been destroyed.
    auto loose = std::make_shared<Layer>();  // never added to the scene
    listen(*loose, "loose", true, false);
    director().injectTouchBegan({1, 1});
    director().injectTouchBegan({2, 2});  // a second finger is ignored
    director().injectTouchEnded({1, 1});
    EXPECT_EQ(log, (Log{"l began", "l ended"}));
}

// Topmost first; a used key goes no further; a hidden node hears nothing; a listener removed by
// an earlier one during the dispatch is not called.
TEST_F(InputTest, KeysGoTopmostFirstStopWhenUsedAndSkipHiddenOrRemovedListeners) {
    auto low = layer(0);
    auto mid = layer(1);
    auto high = layer(2);
    auto hidden = layer(3);
    hidden->setVisible(false);
    auto hear = [&](Layer& node, const std::string& name, bool uses) {
        auto keys = std::make_shared<KeyListener>();
        // The name and the flag are copied because they are parameters of the outer lambda, which
        // has returned before any key comes. The log is reached by reference.
        keys->onReleased = [&, name, uses](int c) {
            log.push_back(name + " " + std::to_string(c));
            return uses && c == keys::kBack;
        };
        node.addKeyListener(keys);
        return keys;
    };
    auto lowKeys = hear(*low, "low", false);
    hear(*mid, "mid", true);
    // This one sits on top and would use the back key, so if hidden nodes were asked, nothing
    // below it would log the first release.
    hear(*hidden, "hidden", true);
    auto highKeys = std::make_shared<KeyListener>();
    highKeys->onReleased = [&](int c) {
        log.push_back("high " + std::to_string(c));
        return false;
    };
    high->addKeyListener(highKeys);
    director().injectKeyReleased(keys::kBack);   // used by mid: low never hears it
    director().injectKeyReleased(keys::kEnter);  // used by nobody: everyone shown hears it
    EXPECT_EQ(log, (Log{"high 6", "mid 6", "high 35", "mid 35", "low 35"}));
    log.clear();
    highKeys->onReleased = [&](int c) {
        log.push_back("high " + std::to_string(c));
        // Low's listener is removed while the release that would reach it next is still being
        // handed out.
        low->removeKeyListener(lowKeys);
        return false;
    };
    // With mid shown, it would use the back key and low would be silent anyway, so the removal
    // would prove nothing.
    mid->setVisible(false);
    director().injectKeyReleased(keys::kBack);
    EXPECT_EQ(log, (Log{"high 6"}));
}

TEST_F(InputTest, RemovingTheClaimingNodeDuringTheTouchIsSafe) {
    auto l = layer(0);
    listen(*l, "l", true, false);
    director().injectTouchBegan({1, 1});
    l->removeFromParent();
    // The test gives up its own reference as well, so the director cannot count on the claiming
    // layer still existing when the move and the end arrive. Neither is logged, and the touch
    // still counts as over afterwards.
    l.reset();
    director().injectTouchMoved({3, 3});
    director().injectTouchEnded({3, 3});
    EXPECT_EQ(log, (Log{"l began"}));
    EXPECT_FALSE(director().isTouchActive());
}

}  // namespace

namespace {

// The drag that the bot, the screenshot walk and the game-scene tests share, frame by frame.
class DragGestureTest : public InputTest {
protected:
    // Logs "<frame> began/moved/ended x,y" for every touch event on a claiming layer.
    void listenWithFrames() {
        auto l = std::make_shared<TouchListener>();
        // Coordinates are cut to whole numbers. The touch lambdas copy this helper, since it is
        // local and they outlive the call.
        auto where = [](const Touch& t) {
            return std::to_string(static_cast<int>(t.location.x)) + "," +
                   std::to_string(static_cast<int>(t.location.y));
        };
        l->onBegan = [this, where](const Touch& t) {
            log.push_back(std::to_string(frame) + " began " + where(t));
            return true;
        };
        l->onMoved = [this, where](const Touch& t) {
            log.push_back(std::to_string(frame) + " moved " + where(t));
        };
        l->onEnded = [this, where](const Touch& t) {
            log.push_back(std::to_string(frame) + " ended " + where(t));
        };
        layer(0)->addTouchListener(l);
    }
    // The listeners read this when an event arrives, so a test has to count its frames in this
    // member; a local loop counter would leave every log line at frame 0.
    int frame = 0;
};

TEST_F(DragGestureTest, PressHoldMoveInEvenStepsThenReleaseOnTheNextFrame) {
    listenWithFrames();
    int askedAt = -1;
    // The target can be a function, asked late, so it may depend on where things are once the hold
    // is over. The other drags pass a fixed point.
    DragGesture drag({10, 20}, 3, 4, [&] {
        askedAt = frame;
        return Vec2{50, 100};
    });
    // Press on frame 0, hold to frame 3, then four moves of (40 / 4, 80 / 4) = (10, 20) on frames
    // 4 to 7, and the release on frame 8. The limit of 20 ends the loop if the drag never
    // finishes.
    for (frame = 0; frame < 20 && !drag.released(); ++frame) {
        const bool done = drag.step(director());
        EXPECT_EQ(done, frame == 8) << "frame " << frame;
    }
    EXPECT_EQ(askedAt, 3) << "the target is asked for on the last frame of the hold";
    EXPECT_EQ(log, (Log{"0 began 10,20", "4 moved 20,40", "5 moved 30,60", "6 moved 40,80",
                        "7 moved 50,100", "8 ended 50,100"}));
    EXPECT_FALSE(director().isTouchActive());
    EXPECT_TRUE(drag.step(director())) << "a finished drag stays finished";
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(DragGestureTest, ARestHoldsTheFingerOnTheTargetBeforeTheRelease) {
    listenWithFrames();
    // Hold 1, one move, rest 3: the move falls on frame 2, the rest takes frames 3 to 5 and the
    // release comes on frame 6.
    DragGesture drag({0, 0}, 1, 1, Vec2{8, 8}, 3);
    for (frame = 0; frame < 20 && !drag.released(); ++frame) drag.step(director());
    EXPECT_EQ(log, (Log{"0 began 0,0", "2 moved 8,8", "6 ended 8,8"}));
}

TEST_F(DragGestureTest, CancelLiftsTheFingerWhereItIs) {
    listenWithFrames();
    DragGesture drag({0, 0}, 0, 2, Vec2{40, 0});
    frame = 0;
    drag.step(director());  // press, and the target at once
    frame = 1;
    drag.step(director());  // half way
    // The finger is lifted at 20,0, the point reached so far, not at the start or the target, and
    // within the same frame as the last move.
    drag.cancel(director());
    EXPECT_TRUE(drag.released());
    EXPECT_EQ(log, (Log{"0 began 0,0", "1 moved 20,0", "1 ended 20,0"}));

    DragGesture never({0, 0}, 2, 2, Vec2{40, 0});
    never.cancel(director());
    EXPECT_EQ(log.size(), 3u) << "nothing to lift before the press";
}

}  // namespace
