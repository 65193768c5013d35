// The scene graph node: a parent holds its children by shared_ptr, drawn in z-order (equal z:
// order of adding). Every node can run actions, own timers on the main scheduler and own touch
// and key listeners; all of these stop when the node is cleaned up (removed with clean-up, or
// destroyed). Pausing a node stands its own actions, timers and listeners still, not those of its
// children.
//
// Lifecycle: when a node joins the running scene, its onEnter() runs before its children's; when
// it leaves, the children's onExit() runs before its own. Subclasses override onEnter/onExit
// without calling the base class.
//
// Create nodes with std::make_shared (the input and action code keep nodes alive through
// shared_from_this while they call into them). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/scheduler.h"

namespace engine {

class Action;
class Renderer;

class Node : public std::enable_shared_from_this<Node> {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- children ---------------------------------------------------------------------------
    // Adds `child` (which must have no parent). If this node is in the running scene the child
    // enters it at once.
    void addChild(std::shared_ptr<Node> child, int z = 0, int tag = -1);
    void addChild(std::shared_ptr<Node> child, int z, const std::string& name);
    // Removes a child; with `cleanup` its actions, timers and listeners (and its subtree's) end.
    // Safe during a touch, key or action callback: iterations work on copies.
    void removeChild(const std::shared_ptr<Node>& child, bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);

    const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Node* parent() const { return parent_; }
    // First child with this tag / name (direct children only); nullptr when none.
    std::shared_ptr<Node> childByTag(int tag) const;
    std::shared_ptr<Node> childByName(const std::string& name) const;

    void setLocalZOrder(int z);  // re-sorts the parent's children
    int localZOrder() const { return z_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& name() const { return name_; }

    // --- geometry -----------------------------------------------------------------------------
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 position() const { return position_; }
    // Anchor as a fraction of the content size: (0,0) lower-left, (0.5,0.5) centre.
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 anchorPoint() const { return anchor_; }
    // Scenes and layers place their lower-left corner at the position whatever the anchor
    // (they still scale around it).
    void setIgnoreAnchorForPosition(bool on) { ignoreAnchor_ = on; }
    bool ignoresAnchorForPosition() const { return ignoreAnchor_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Uniform scale (scaleX; the two are expected to agree when this is asked).
    float scale() const { return scaleX_; }
    // Degrees, clockwise.
    void setRotation(float degrees) { rotation_ = degrees; }
    float rotation() const { return rotation_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size contentSize() const { return contentSize_; }

    // Local -> parent transform, and local -> world (scene) transform.
    Transform nodeToParentTransform() const;
    Transform nodeToWorldTransform() const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    // The content rectangle in the parent's coordinates (scale included).
    Rect boundingBox() const;

    // --- look ---------------------------------------------------------------------------------
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // Visible itself and all its ancestors.
    bool isVisibleInTree() const;
    void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t opacity() const { return opacity_; }
    // When on, children multiply their opacity with this node's displayed opacity.
    void setCascadeOpacity(bool on) { cascadeOpacity_ = on; }
    bool cascadesOpacity() const { return cascadeOpacity_; }
    // Tint multiplied into the node's pictures; with cascade also into its children's.
    void setColor(Color3 c) { color_ = c; }
    Color3 color() const { return color_; }
    void setCascadeColor(bool on) { cascadeColor_ = on; }
    bool cascadesColor() const { return cascadeColor_; }
    // What is drawn: own opacity/colour times those of cascading ancestors.
    std::uint8_t displayedOpacity() const;
    Color3 displayedColor() const;

    // --- lifecycle ----------------------------------------------------------------------------
    // In the running scene (between enter and exit).
    bool isRunning() const { return running_; }
    virtual void onEnter() {}
    virtual void onExit() {}
    // Stops actions, timers and listeners of this node and its whole subtree.
    void cleanup();

    // --- actions ------------------------------------------------------------------------------
    // Starts `action` on this node; it first advances on the next frame. An action object runs
    // on one node at a time. Returns the action (to stop it later).
    std::shared_ptr<Action> runAction(std::shared_ptr<Action> action);
    void stopAction(const std::shared_ptr<Action>& action);
    void stopActionByTag(int tag);
    void stopAllActions();
    bool hasRunningActions() const { return runningActionCount() > 0; }
    std::size_t runningActionCount() const;

    // --- timers (main scheduler, this node as target) ---------------------------------------
    void scheduleUpdate(std::function<void(float)> update, int priority = 0);
    void unscheduleUpdate();
    void schedule(const std::string& key, std::function<void(float)> callback, float interval,
                  unsigned repeat = Scheduler::kRepeatForever, float delay = 0.0f);
    void scheduleOnce(const std::string& key, std::function<void(float)> callback, float delay);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;

    // --- pause --------------------------------------------------------------------------------
    // Stands this node's own actions, timers and listeners still; children keep running.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Actions and timers tick only while running and not paused.
    bool isActive() const { return running_ && !paused_; }

    // --- input --------------------------------------------------------------------------------
    // The node owns its listeners; they hear input only while the node is in the running scene,
    // not paused, and (for touches) visible with all its ancestors.
    void addTouchListener(std::shared_ptr<TouchListener> listener);
    void addKeyListener(std::shared_ptr<KeyListener> listener);
    void removeTouchListener(const std::shared_ptr<TouchListener>& listener);
    void removeKeyListener(const std::shared_ptr<KeyListener>& listener);
    void removeAllListeners();
    const std::vector<std::shared_ptr<TouchListener>>& touchListeners() const {
        return touchListeners_;
    }
    const std::vector<std::shared_ptr<KeyListener>>& keyListeners() const { return keyListeners_; }

    // --- drawing (engine internal) ------------------------------------------------------------
    // Draws this node and its visible children; `parentOpacity`/`parentColor` are what the
    // parent passes down (255/white when it does not cascade).
    void visit(Renderer& renderer, const Transform& parentTransform, std::uint8_t parentOpacity,
               Color3 parentColor);
    // Calls `fn` for this node and its subtree in drawing order (hidden subtrees skipped when
    // `visibleOnly`).
    void walkInDrawOrder(const std::function<void(Node&)>& fn, bool visibleOnly);

    // Advances this node's actions (called by the action runner once per frame).
    void stepActions(float dt);
    void adoptPendingActions();

protected:
    // Draws this node's own content with the given world transform and displayed opacity and
    // colour. The base node draws nothing.
    virtual void draw(Renderer& renderer, const Transform& world, std::uint8_t opacity,
                      Color3 color);
    // Called when the node joins (true) or leaves (false) a running tree, before onEnter and
    // after onExit; for the engine's own bookkeeping, which subclasses' onEnter cannot skip.
    virtual void runningChanged(bool running) { (void)running; }

private:
    friend class Director;
    void enter();
    void exit();
    void insertChild(std::shared_ptr<Node> child, int z);
    void detachChild(std::size_t index, bool cleanup);
    void updateSchedulerPause();
    void cleanupSelf();

    struct RunningAction {
        std::shared_ptr<Action> action;
        bool removed = false;
    };

    std::vector<std::shared_ptr<Node>> children_;
    Node* parent_ = nullptr;
    int z_ = 0;
    std::uint64_t arrival_ = 0;
    int tag_ = -1;
    std::string name_;

    Vec2 position_;
    Vec2 anchor_;
    bool ignoreAnchor_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    Size contentSize_;

    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3 color_;
    bool cascadeColor_ = false;

    bool running_ = false;
    bool paused_ = false;

    std::vector<RunningAction> actions_;
    std::vector<std::shared_ptr<Action>> pendingActions_;
    bool registeredForActions_ = false;
    bool steppingActions_ = false;

    std::vector<std::shared_ptr<TouchListener>> touchListeners_;
    std::vector<std::shared_ptr<KeyListener>> keyListeners_;
};

using NodePtr = std::shared_ptr<Node>;

}  // namespace engine
