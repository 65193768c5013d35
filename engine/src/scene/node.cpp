/*
 * Holds the scene tree and what hangs on its nodes: transforms, entering and leaving, actions,
 * timers, listeners and drawing. A parent owns its children through shared pointers, while a child
 * points back with a raw parent_ that has to be cleared when the link ends. Children stay sorted
 * by z and then by arrival, and drawing relies on that order. Changes of running_ and paused_ are
 * passed to the scheduler, which holds the node's timers back while it is inactive. Hooks and
 * actions may change the tree while it is being walked, so many loops run over copies or only mark
 * entries.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>

#include "action_runner.h"
#include "engine/actions.h"
#include "engine/input.h"
#include "engine/log.h"
#include "renderer.h"
#include "tree_changes.h"

namespace engine {

namespace {
// Ever rising, so among children of equal z the one added later sorts behind and is drawn on top.
std::uint64_t nextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}
}  // namespace

Node::Node() {
    // Not in a running scene yet: timers wait until the node enters.
    mainScheduler().pauseTarget(this);
}

Node::~Node() {
    // The runner knows the node by its address and must let go of it before that goes stale.
    if (registeredForActions_) actionRunner().remove(this);
    mainScheduler().unscheduleAll(this);
    // The scheduler remembers paused targets by address; a later node may get this address.
    mainScheduler().resumeTarget(this);
    // A child shared elsewhere outlives this node and must not keep a dangling parent.
    for (auto& c : children_) c->parent_ = nullptr;
}

// --- children -----------------------------------------------------------------------------

void Node::insertChild(std::shared_ptr<Node> child, int z) {
    // Both sort keys are set before the search that compares them. With children at z 0, 0 and 1,
    // a new one at z 0 lands at index 2. The caller makes sure that the child is not null and has
    // no place in a list yet.
    child->z_ = z;
    child->arrival_ = nextArrival();
    auto pos = std::upper_bound(children_.begin(), children_.end(), child,
                                [](const NodePtr& a, const NodePtr& b) {
                                    if (a->z_ != b->z_) return a->z_ < b->z_;
                                    return a->arrival_ < b->arrival_;
                                });
    child->parent_ = this;
    children_.insert(pos, std::move(child));
    ++treeChanges();
}

void Node::addChild(std::shared_ptr<Node> child, int z, int tag) {
    if (!child || child.get() == this) return;
    if (child->parent_) {
        logf("engine: a node that already has a parent was added again; ignored");
        return;
    }
    // -1 stands for no tag given and leaves the child's own tag as it was.
    if (tag != -1) child->tag_ = tag;
    Node* raw = child.get();
    insertChild(std::move(child), z);
    // Entering comes after the insertion, so the child's hooks already find their parent. The
    // pointer was taken earlier because child has been moved from.
    if (running_ && !raw->running_) raw->enter();
}

void Node::addChild(std::shared_ptr<Node> child, int z, const std::string& name) {
    if (child) child->name_ = name;
    addChild(std::move(child), z, -1);
}

void Node::detachChild(std::size_t index, bool cleanup) {
    // Keeps the child alive through its hooks and the erase, even if the list held the last
    // reference.
    NodePtr keep = children_[index];
    // Exit and cleanup run while the child is still linked, so onExit can reach the parent.
    if (keep->running_) keep->exit();
    if (cleanup) keep->cleanup();
    // The exit hooks may have changed the children; find the child again.
    auto it = std::find(children_.begin(), children_.end(), keep);
    if (it != children_.end()) children_.erase(it);
    keep->parent_ = nullptr;
    ++treeChanges();
}

void Node::removeChild(Node* child, bool cleanup) {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::removeChild(const std::shared_ptr<Node>& child, bool cleanup) {
    removeChild(child.get(), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i]->tag_ == tag) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::removeAllChildren(bool cleanup) {
    // Walks a copy, since each removal shifts children_. A child that a hook has already taken out
    // is not found by removeChild and is passed over.
    std::vector<NodePtr> copy = children_;
    for (auto& c : copy) removeChild(c.get(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Looks at direct children only; of several with the same tag, the first in draw order is
// returned.
std::shared_ptr<Node> Node::childByTag(int tag) const {
    for (const auto& c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

std::shared_ptr<Node> Node::childByName(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// The node is taken out and put back, so it gets a new arrival number and ends up behind its
// equals even when z stays the same. It neither exits nor enters.
void Node::setLocalZOrder(int z) {
    if (!parent_) {
        z_ = z;
        return;
    }
    Node* p = parent_;
    auto it = std::find_if(p->children_.begin(), p->children_.end(),
                           [this](const NodePtr& c) { return c.get() == this; });
    if (it == p->children_.end()) return;
    // Holds the node while it is in no list; the erase could otherwise destroy it.
    NodePtr self = *it;
    p->children_.erase(it);
    p->insertChild(std::move(self), z);
}

// --- geometry -----------------------------------------------------------------------------

Transform Node::nodeToParentTransform() const {
    Vec2 ap{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    Vec2 origin = position_;
    // With the anchor ignored, the position means the lower left corner. Rotation and scale still
    // turn around the anchor.
    if (ignoreAnchor_) origin += ap;
    float cs = 1, sn = 0;
    if (rotation_ != 0) {
        float rad = rotation_ * 3.14159265358979f / 180.0f;
        cs = std::cos(rad);
        sn = std::sin(rad);
    }
    Transform t;
    t.a = cs * scaleX_;
    // The signs make a positive rotation clockwise with y upwards: at 90 degrees the point (1, 0)
    // goes to (0, -1).
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    // Shifts the result so that the anchor lands on origin: with scale 2, no rotation, ap (10, 5)
    // and origin (100, 50), tx is 80 and ty is 40.
    t.tx = origin.x - (t.a * ap.x + t.c * ap.y);
    t.ty = origin.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

Transform Node::nodeToWorldTransform() const {
    Transform t = nodeToParentTransform();
    // Each ancestor is multiplied in from the left, so a local point passes through the nearest
    // parent first.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return nodeToWorldTransform().inverse().apply(world);
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

std::uint8_t Node::displayedOpacity() const {
    if (!parent_ || !parent_->cascadeOpacity_) return opacity_;
    // Climbs until a parent does not cascade. 128 under a parent shown at 128 gives 16384 / 255,
    // cut to 64.
    return static_cast<std::uint8_t>(opacity_ * parent_->displayedOpacity() / 255);
}

Color3 Node::displayedColor() const {
    if (!parent_ || !parent_->cascadeColor_) return color_;
    Color3 p = parent_->displayedColor();
    return {static_cast<std::uint8_t>(color_.r * p.r / 255),
            static_cast<std::uint8_t>(color_.g * p.g / 255),
            static_cast<std::uint8_t>(color_.b * p.b / 255)};
}

// --- lifecycle ----------------------------------------------------------------------------

void Node::enter() {
    // Set before the hooks, so a child added in onEnter enters at once through addChild; the loop
    // below then skips it. Parents enter before their children.
    running_ = true;
    updateSchedulerPause();
    runningChanged(true);
    onEnter();
    std::vector<NodePtr> copy = children_;
    for (auto& c : copy)
        if (c->parent_ == this && !c->running_) c->enter();
}

void Node::exit() {
    // The reverse of enter: children leave first, and running_ stays true until this node's own
    // onExit has run.
    std::vector<NodePtr> copy = children_;
    for (auto& c : copy)
        if (c->parent_ == this && c->running_) c->exit();
    onExit();
    runningChanged(false);
    running_ = false;
    updateSchedulerPause();
}

void Node::cleanupSelf() {
    stopAllActions();
    unscheduleAll();
    removeAllListeners();
}

void Node::cleanup() {
    cleanupSelf();
    // cleanup reaches the whole subtree, whereas cleanupSelf stops at this node.
    std::vector<NodePtr> copy = children_;
    for (auto& c : copy) c->cleanup();
}

void Node::updateSchedulerPause() {
    if (isActive())
        mainScheduler().resumeTarget(this);
    else
        mainScheduler().pauseTarget(this);
}

void Node::pause() {
    paused_ = true;
    updateSchedulerPause();
}

void Node::resume() {
    paused_ = false;
    updateSchedulerPause();
}

// --- actions ------------------------------------------------------------------------------

std::shared_ptr<Action> Node::runAction(std::shared_ptr<Action> action) {
    if (!action) return nullptr;
    // The action starts at once, but it is not advanced until adoptPendingActions moves it to
    // actions_. That detour keeps actions_ from growing while stepActions goes through it.
    action->start(this);
    pendingActions_.push_back(action);
    if (!registeredForActions_) {
        registeredForActions_ = true;
        actionRunner().add(this);
    }
    return action;
}

void Node::adoptPendingActions() {
    // Pending actions of an inactive node are kept, not dropped, and wait until it is active.
    if (pendingActions_.empty() || !isActive()) return;
    for (auto& a : pendingActions_) actions_.push_back({std::move(a), false});
    pendingActions_.clear();
}

void Node::stepActions(float dt) {
    if (isActive() && !actions_.empty()) {
        // While this is set, the stop methods only mark entries as removed; erasing them would
        // shift the indices under the loop.
        steppingActions_ = true;
        // Actions started meanwhile go to pendingActions_, so indices stay valid here.
        std::size_t n = actions_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (actions_[i].removed) continue;
            // A shared copy, so the action lasts through its own advance whatever happens to the
            // list.
            std::shared_ptr<Action> a = actions_[i].action;
            a->advance(dt);
            if (a->isDone() && i < actions_.size() && actions_[i].action == a)
                actions_[i].removed = true;
        }
        steppingActions_ = false;
        std::erase_if(actions_, [](const RunningAction& r) { return r.removed; });
    }
    // Reached for inactive nodes too, so a node with nothing left to run leaves the runner.
    // runAction registers it again.
    if (actions_.empty() && pendingActions_.empty() && registeredForActions_) {
        registeredForActions_ = false;
        actionRunner().remove(this);
    }
}

void Node::stopAction(const std::shared_ptr<Action>& action) {
    for (auto& r : actions_)
        if (r.action == action) r.removed = true;
    std::erase(pendingActions_, action);
    if (!steppingActions_)
        std::erase_if(actions_, [](const RunningAction& r) { return r.removed; });
}

// Stops just one action, the first with this tag, and looks among the adopted ones before the
// pending ones.
void Node::stopActionByTag(int tag) {
    for (auto& r : actions_)
        if (!r.removed && r.action->tag() == tag) {
            stopAction(r.action);
            return;
        }
    for (auto& a : pendingActions_)
        if (a->tag() == tag) {
            stopAction(a);
            return;
        }
}

void Node::stopAllActions() {
    for (auto& r : actions_) r.removed = true;
    pendingActions_.clear();
    if (!steppingActions_) actions_.clear();
}

std::size_t Node::runningActionCount() const {
    std::size_t n = pendingActions_.size();
    // Stopped actions can still be listed during a step, so marked ones are not counted.
    for (const auto& r : actions_)
        if (!r.removed) ++n;
    return n;
}

// --- timers -------------------------------------------------------------------------------

void Node::scheduleUpdate(std::function<void(float)> update, int priority) {
    mainScheduler().scheduleUpdate(this, std::move(update), priority);
}
void Node::unscheduleUpdate() {
    mainScheduler().unscheduleUpdate(this);
}
void Node::schedule(const std::string& key, std::function<void(float)> callback, float interval,
                    unsigned repeat, float delay) {
    mainScheduler().schedule(this, key, std::move(callback), interval, repeat, delay);
}
void Node::scheduleOnce(const std::string& key, std::function<void(float)> callback, float delay) {
    mainScheduler().scheduleOnce(this, key, std::move(callback), delay);
}
void Node::unschedule(const std::string& key) {
    mainScheduler().unschedule(this, key);
}
void Node::unscheduleAll() {
    mainScheduler().unscheduleAll(this);
    updateSchedulerPause();  // a paused node stays paused for what it schedules next
}
bool Node::isScheduled(const std::string& key) const {
    return mainScheduler().isScheduled(this, key);
}

// --- input --------------------------------------------------------------------------------

void Node::addTouchListener(std::shared_ptr<TouchListener> listener) {
    if (listener) touchListeners_.push_back(std::move(listener));
}
void Node::addKeyListener(std::shared_ptr<KeyListener> listener) {
    if (listener) keyListeners_.push_back(std::move(listener));
}
void Node::removeTouchListener(const std::shared_ptr<TouchListener>& listener) {
    std::erase(touchListeners_, listener);
}
void Node::removeKeyListener(const std::shared_ptr<KeyListener>& listener) {
    std::erase(keyListeners_, listener);
}
void Node::removeAllListeners() {
    touchListeners_.clear();
    keyListeners_.clear();
}

// --- drawing ------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const Transform& parentTransform, std::uint8_t parentOpacity,
                 Color3 parentColor) {
    if (!visible_) return;
    Transform world = parentTransform * nodeToParentTransform();
    // The same product as in displayedOpacity, but handed down from the parent, so drawing need
    // not climb the tree for each node.
    auto shown = static_cast<std::uint8_t>(opacity_ * parentOpacity / 255);
    Color3 tint{static_cast<std::uint8_t>(color_.r * parentColor.r / 255),
                static_cast<std::uint8_t>(color_.g * parentColor.g / 255),
                static_cast<std::uint8_t>(color_.b * parentColor.b / 255)};
    // Without cascading the children get 255 and white, the neutral factors, and show their own
    // values.
    std::uint8_t passOpacity = cascadeOpacity_ ? shown : 255;
    Color3 passColor = cascadeColor_ ? tint : kWhite3;
    std::size_t i = 0;
    // Children with negative z are drawn beneath this node's own picture and the others over it.
    // One index serves both loops because the list is sorted by z.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i)
        children_[i]->visit(renderer, world, passOpacity, passColor);
    draw(renderer, world, shown, tint);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world, passOpacity, passColor);
}

// Goes in the same order as visit, so the node called last is the one drawn on top. Keep the two
// in step.
void Node::walkInDrawOrder(const std::function<void(Node&)>& fn, bool visibleOnly) {
    if (visibleOnly && !visible_) return;
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->z_ < 0; ++i)
        children_[i]->walkInDrawOrder(fn, visibleOnly);
    fn(*this);
    for (; i < children_.size(); ++i) children_[i]->walkInDrawOrder(fn, visibleOnly);
}

// A plain node shows nothing itself; it only groups and places its children.
void Node::draw(Renderer&, const Transform&, std::uint8_t, Color3) {}

}  // namespace engine
