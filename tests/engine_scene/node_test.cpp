// The scene graph: drawing order, lookup, transforms, lifecycle order, clean-up on removal,
// safe removal inside callbacks, opacity cascade and pausing one node of a tree.
#include "engine/actions.h"
#include "engine/scene.h"
#include "scene_support.h"

using namespace engine;
namespace a = engine::actions;

namespace {

// The fixture supplies a scene that is already running, so a node enters as soon as it is added
// there. Tests about order, lookup or colours leave their tree outside it.
class NodeTest : public scene_test::RunningSceneTest {};

std::shared_ptr<Node> named(const std::string& n) {
    auto node = std::make_shared<Node>();
    node->setName(n);
    return node;
}

std::string drawOrder(Node& root) {
    std::string out;
    root.walkInDrawOrder(
        [&](Node& n) {
            // Unnamed nodes are left out, and each name is followed by a space, which is why the
            // expected strings end in one.
            if (!n.name().empty()) out += n.name() + " ";
        },
        true);
    return out;
}

TEST_F(NodeTest, ChildrenDrawByZThenByOrderOfAddingAroundTheirParent) {
    auto parent = named("P");
    parent->addChild(named("a"), 2);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 0);
    parent->addChild(named("d"), 0);
    parent->addChild(named("e"), -1);
    // Negative z draws before the parent; zero and above draw after it. So b and e come first in
    // the order they were added, then P, then c and d at 0, then a at 2.
    EXPECT_EQ(drawOrder(*parent), "b e P c d a ");
    parent->childByName("c")->setLocalZOrder(5);
    EXPECT_EQ(drawOrder(*parent), "b e P d a c ");
    // Same z again: it moves behind the others of that z, as if just added.
    parent->childByName("b")->setLocalZOrder(-1);
    EXPECT_EQ(drawOrder(*parent), "e b P d a c ");
    parent->childByName("d")->setVisible(false);
    EXPECT_EQ(drawOrder(*parent), "e b P a c ");
}

TEST_F(NodeTest, LookupByTagAndName) {
    auto parent = std::make_shared<Node>();
    auto child = std::make_shared<Node>();
    parent->addChild(child, 0, 101);
    parent->addChild(named("x"));
    // The local pointer keeps the child alive after the removal below, so its cleared parent can
    // still be checked.
    EXPECT_EQ(parent->childByTag(101), child);
    EXPECT_EQ(parent->childByName("x")->name(), "x");
    EXPECT_EQ(parent->childByTag(5), nullptr);
    parent->removeChildByTag(101);
    EXPECT_EQ(parent->childByTag(101), nullptr);
    EXPECT_EQ(child->parent(), nullptr);
}

TEST_F(NodeTest, WorldAndLocalConversionAndBoundingBox) {
    auto outer = std::make_shared<Node>();
    outer->setPosition(100, 50);
    outer->setScale(2);
    auto inner = std::make_shared<Node>();
    inner->setContentSize({40, 20});
    inner->setAnchorPoint({0.5f, 0.5f});
    inner->setPosition(10, 10);
    inner->setScale(0.5f, 2.0f);
    outer->addChild(inner);
    scene->addChild(outer);

    // The box is in the parent's space, so outer's scale plays no part. The size is 40 * 0.5 by 20
    // * 2, or 20 by 40, and with the anchor in the middle the corner is (10 - 10, 10 - 20) = (0,
    // -10).
    Rect box = inner->boundingBox();
    EXPECT_FLOAT_EQ(box.minX(), 0);
    EXPECT_FLOAT_EQ(box.minY(), -10);
    EXPECT_FLOAT_EQ(box.size.width, 20);
    EXPECT_FLOAT_EQ(box.size.height, 40);
    // The inner node's centre lies at outer (10, 10), which is world (120, 70).
    Vec2 w = inner->convertToWorldSpace({20, 10});
    EXPECT_FLOAT_EQ(w.x, 120);
    EXPECT_FLOAT_EQ(w.y, 70);
    Vec2 back = inner->convertToNodeSpace({120, 70});
    EXPECT_NEAR(back.x, 20, 1e-4);
    EXPECT_NEAR(back.y, 10, 1e-4);
    // Layers place their corner at the position whatever their anchor.
    auto layer = std::make_shared<Layer>();
    layer->setPosition(5, 6);
    EXPECT_FLOAT_EQ(layer->boundingBox().minX(), 5);
    EXPECT_FLOAT_EQ(layer->boundingBox().minY(), 6);
}

// Logs its own entering and leaving. It holds the log by reference, so the log must outlive it,
// and it should leave the running scene before the test returns, or its exit would write to a
// vector that is gone.
struct Recorder : Node {
    Recorder(std::string n, std::vector<std::string>& log) : log_(log) { setName(std::move(n)); }
    void onEnter() override { log_.push_back("enter " + name()); }
    void onExit() override { log_.push_back("exit " + name()); }
    std::vector<std::string>& log_;
};

TEST_F(NodeTest, ParentsEnterBeforeChildrenAndExitAfterThem) {
    std::vector<std::string> log;
    auto p = std::make_shared<Recorder>("p", log);
    auto c = std::make_shared<Recorder>("c", log);
    auto g = std::make_shared<Recorder>("g", log);
    // The tree is joined from the bottom up, so the logged order comes from the walk at entry and
    // not from the order of adding.
    c->addChild(g);
    p->addChild(c);
    EXPECT_TRUE(log.empty());  // not in the running scene yet
    scene->addChild(p);
    p->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"enter p", "enter c", "enter g", "exit g", "exit c",
                                             "exit p"}));
    EXPECT_FALSE(g->isRunning());
}

TEST_F(NodeTest, RemovalCleansUpActionsTimersAndListeners) {
    auto n = std::make_shared<Node>();
    auto child = std::make_shared<Node>();
    n->addChild(child);
    scene->addChild(n);
    int ticks = 0;
    // An interval of 0 fires once per frame, so two frames give two ticks.
    child->schedule(
        "tick", [&](float) { ++ticks; }, 0);
    child->runAction(a::moveBy(1, {10, 0}));
    n->addTouchListener(std::make_shared<TouchListener>());
    frames(2);
    EXPECT_EQ(ticks, 2);
    // The timer and the action belong to the child, so the clean-up has to go down the whole
    // subtree. Both nodes are still held here, so the ticks do not stop merely because a node was
    // destroyed.
    n->removeFromParent();
    frames(5);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(child->hasRunningActions());
    EXPECT_FALSE(child->isScheduled("tick"));
    EXPECT_TRUE(n->touchListeners().empty());

    // Without clean-up a node keeps its timers and picks up where it was when it comes back.
    auto kept = std::make_shared<Node>();
    scene->addChild(kept);
    kept->schedule(
        "tick", [&](float) { ++ticks; }, 0);
    // The timer is kept but does not run outside the scene, and the three missed frames are not
    // made up: one frame after the return adds one tick.
    kept->removeFromParent(false);
    frames(3);
    EXPECT_EQ(ticks, 2);
    scene->addChild(kept);
    frames(1);
    EXPECT_EQ(ticks, 3);
}

TEST_F(NodeTest, RemovingNodesFromInsideTheirOwnCallbacksIsSafe) {
    auto self = std::make_shared<Node>();
    auto sibling = std::make_shared<Node>();
    scene->addChild(self);
    scene->addChild(sibling);
    sibling->runAction(a::moveBy(1, {1, 0}));
    // Weak pointers let the test see the nodes die without keeping them alive; the one in the
    // action's callback likewise adds no owner.
    std::weak_ptr<Node> weakSelf = self, weakSibling = sibling;
    self->runAction(a::sequence({a::delay(0.1f), a::call([weakSibling] {
                                     if (auto s = weakSibling.lock()) s->removeFromParent();
                                 }),
                                 a::removeSelf()}));
    // From here on the test owns neither node, so both can be gone as soon as the scene lets go of
    // them.
    self.reset();
    sibling.reset();
    frames(10);
    EXPECT_TRUE(weakSelf.expired());
    EXPECT_TRUE(weakSibling.expired());
    EXPECT_EQ(scene->childCount(), 0u);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereTheParentAsks) {
    auto parent = std::make_shared<Node>();
    auto child = std::make_shared<Node>();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    parent->setColor({255, 0, 128});
    EXPECT_EQ(child->displayedOpacity(), 128);
    EXPECT_EQ(child->displayedColor(), (Color3{255, 255, 255}));
    parent->setCascadeOpacity(true);
    parent->setCascadeColor(true);
    // The two opacities multiply as fractions of 255: 128 * 128 / 255 is about 64. Colours do the
    // same per channel, so the white child shows the parent's colour unchanged.
    EXPECT_EQ(child->displayedOpacity(), 64);
    EXPECT_EQ(child->displayedColor(), (Color3{255, 0, 128}));
}

TEST_F(NodeTest, PausingANodeStopsItsOwnActionsAndTimersButNotItsChildren) {
    auto layer = std::make_shared<Layer>();
    auto child = std::make_shared<Node>();
    layer->addChild(child);
    scene->addChild(layer);
    int layerTicks = 0, childTicks = 0;
    layer->schedule(
        "t", [&](float) { ++layerTicks; }, 0);
    child->schedule(
        "t", [&](float) { ++childTicks; }, 0);
    layer->runAction(a::moveBy(1, {60, 0}));
    child->runAction(a::moveBy(1, {60, 0}));
    // A frame is a sixtieth of a second, so a move of 60 in one second advances 1 per frame, and
    // positions and ticks can be read as frame counts.
    frames(10);
    layer->pause();
    frames(20);
    EXPECT_FLOAT_EQ(layer->position().x, 10);
    EXPECT_NEAR(child->position().x, 30, 1e-3);
    EXPECT_EQ(layerTicks, 10);
    EXPECT_EQ(childTicks, 30);
    // A paused action is still held by the node and counts as running.
    EXPECT_TRUE(layer->hasRunningActions());
    layer->resume();
    // The layer goes on from 10, and 50 more frames bring it to 60: the 20 paused frames are
    // neither lost from the move nor caught up.
    frames(50);
    EXPECT_NEAR(layer->position().x, 60, 1e-3);
    EXPECT_EQ(layerTicks, 60);
}

}  // namespace
