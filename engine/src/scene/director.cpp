/*
 * Runs the frame loop and holds what it needs: the backend, the stack of scenes and the state of
 * the input. In a step the scheduler and the node actions advance first, then a queued scene
 * change and a fade are applied, and a window is redrawn only if something changed. Input enters
 * through the inject methods, which offer touches and keys to listeners from the topmost node
 * down. A scene change asked for while a scene runs waits for the step, so the scene isn't swapped
 * in the middle of its own callbacks.
 */
#include "engine/director.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "action_runner.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/store.h"
#include "engine/widgets.h"
#include "letterbox.h"
#include "renderer.h"
#include "sdl/backend.h"
#include "sdl/deferred_audio.h"
#include "tree_changes.h"

namespace engine {

struct Director::TouchState {
    struct Claim {
        // Weak, so a claim doesn't keep a removed node alive; it is locked before a callback, and
        // a node that is gone is skipped.
        std::weak_ptr<Node> node;
        std::shared_ptr<TouchListener> listener;
    };
    Touch touch;
    std::vector<Claim> claimed;
};

Director::Director() : touch_(std::make_unique<TouchState>()) {}

Director::~Director() = default;

Director& director() {
    static auto* d = new Director;  // lives to the end of the process
    return *d;
}

// Returns whether the backend asked for could be made. On false the director still works, on the
// null backend. Output size and audio follow the mode that was obtained, not the one in the
// options.
bool Director::startBackend(const BackendOptions& options) {
    // The old handler may hold a raw pointer to the old backend, so it must go before that backend
    // does.
    mainScheduler().setWakeHandler(nullptr);
    backend_.reset();
    frameSize_ = options.frameSize;
    auto b = Backend::create(options);
    bool ok = b != nullptr;
    if (!ok) {
        logf("engine: falling back to the null backend");
        BackendOptions n = options;
        n.mode = BackendMode::Null;
        b = Backend::create(n);
    }
    backend_ = std::move(b);
    mode_ = backend_->mode();
    presented_ = 0;
    redrawRequested_ = true;
    stale_ = true;
    if (mode_ == BackendMode::Window) {
        // Work handed over from another thread must end the window loop's wait.
        Backend* woken = backend_.get();
        mainScheduler().setWakeHandler([woken] { woken->wake(); });
    }
    outputSize_ = frameSize_;
    if (mode_ == BackendMode::Window) {
        // The view's frame is the window's first drawable; a resize later changes only the
        // output the design area is fitted into.
        outputSize_ = backend_->drawableSize();
        frameSize_ = outputSize_;
    }
    if (options.realAudio && mode_ != BackendMode::Null) {
        // Opened with the first sound, not before the first frame.
        setAudio(std::make_shared<sdl::DeferredMixerAudioPlayer>());
    } else {
        setAudio(std::make_shared<SilentAudioPlayer>());
    }
    return ok;
}

// The order matters: listeners hear of the cancelled touch while the scene is still there, a
// running scene exits before it is cleaned up, and pictures are dropped before the backend. The
// flags are set back at the end, so a later run isn't stopped by an old ending_ or left with a
// paused loop.
void Director::shutdown() {
    cancelTouch();
    unusedKeys_ = nullptr;  // it belongs to the program that ran
    hovered_.reset();
    fade_.reset();
    pending_ = Pending::None;
    pendingScene_.reset();
    if (running_ && running_->isRunning()) running_->exit();
    for (auto& s : stack_) s->cleanup();
    if (running_) running_->cleanup();
    running_.reset();
    stack_.clear();
    focus_ = nullptr;
    spriteFrames().clear();
    clearTextureCache();
    mainScheduler().setWakeHandler(nullptr);
    backend_.reset();
    setAudio(std::make_shared<SilentAudioPlayer>());  // closes the sound device, if open
    mode_ = BackendMode::Null;
    ending_ = false;
    loopRunning_ = true;
}

// --- scenes -------------------------------------------------------------------------------

void Director::setRunning(std::shared_ptr<Scene> scene, bool exitOld, bool cleanupOld) {
    // Touch and hover belong to nodes of the old scene, so both end before it leaves. The
    // isRunning checks keep exit and enter from being called on a scene already in that state.
    // running_ holds the old scene through its exit and cleanup; after a push it lives on in
    // stack_, not cleaned up, to be entered again.
    cancelTouch();
    setHovered(nullptr);
    redrawRequested_ = true;
    if (running_ && exitOld && running_->isRunning()) running_->exit();
    if (running_ && cleanupOld) running_->cleanup();
    running_ = std::move(scene);
    if (running_ && !running_->isRunning()) running_->enter();
}

// Enters the scene at once only if none is running; otherwise it becomes a queued replacement.
void Director::runScene(std::shared_ptr<Scene> scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(std::move(scene));
        return;
    }
    stack_ = {scene};
    setRunning(std::move(scene), false, false);
}

void Director::replaceScene(std::shared_ptr<Scene> scene) {
    if (!scene) return;
    if (!running_) {
        runScene(std::move(scene));
        return;
    }
    // Only noted here and carried out by applyPending, so a callback of the running scene can ask
    // for its own replacement. There is one slot: of several requests made before then, the last
    // one counts.
    pending_ = Pending::Replace;
    pendingScene_ = std::move(scene);
}

void Director::replaceScene(std::shared_ptr<Scene> scene, float seconds, Color3 color) {
    if (!scene) return;
    if (!running_ || seconds <= 0) {
        replaceScene(std::move(scene));
        return;
    }
    // Only a positive length gets here, which draw relies on when it divides by half of it. A fade
    // already under way is dropped.
    fade_ = Fade{std::move(scene), seconds, color};
}

void Director::pushScene(std::shared_ptr<Scene> scene) {
    if (!scene) return;
    if (!running_) {
        runScene(std::move(scene));
        return;
    }
    pending_ = Pending::Push;
    pendingScene_ = std::move(scene);
}

void Director::popScene() {
    if (!running_) return;
    pending_ = Pending::Pop;
    pendingScene_.reset();
}

void Director::applyPending() {
    // The request is taken out of the members before it is carried out, so a new one made during a
    // scene's enter or exit isn't wiped and stays for the next step.
    Pending p = pending_;
    pending_ = Pending::None;
    std::shared_ptr<Scene> next = std::move(pendingScene_);
    switch (p) {
        case Pending::None:
            return;
        case Pending::Replace:
            if (!stack_.empty()) stack_.back() = next;
            setRunning(next, true, true);
            return;
        case Pending::Push:
            stack_.push_back(next);
            setRunning(next, true, false);
            return;
        case Pending::Pop:
            if (stack_.size() <= 1) {
                // Popping the last scene ends the program, as there is nothing left to show.
                end();
                return;
            }
            stack_.pop_back();
            setRunning(stack_.back(), true, true);
            return;
    }
}

// The scenes change at half time, when the cover is opaque. A fade of 1 s swaps at 0.5 s and ends
// at 1 s; the 1e-5 makes up for float steps that add up to slightly less. One long step can do
// both in the same call.
void Director::advanceFade(float dt) {
    if (!fade_) return;
    fade_->elapsed += dt;
    float half = fade_->duration / 2;
    if (!fade_->swapped && fade_->elapsed + 1e-5f >= half) {
        // Marked before setRunning: entering the scene may put a new fade into fade_, and a later
        // write would mark that one as swapped.
        fade_->swapped = true;
        if (!stack_.empty()) stack_.back() = fade_->next;
        setRunning(fade_->next, true, true);
    }
    if (fade_->elapsed + 1e-5f >= fade_->duration) fade_.reset();
}

// --- geometry -----------------------------------------------------------------------------

void Director::setFrameSize(Size pixels) {
    // The negated test turns away NaN as well as zero and negative sizes.
    if (!(pixels.width > 0 && pixels.height > 0)) return;
    frameSize_ = pixels;
    if (mode_ != BackendMode::Window) outputSize_ = pixels;
    redrawRequested_ = true;
}

void Director::setOutputSize(Size pixels) {
    if (!(pixels.width > 0 && pixels.height > 0)) return;
    outputSize_ = pixels;
    redrawRequested_ = true;
}

Rect Director::designArea() const {
    const Letterbox box = fitDesign(outputSize_, design_);
    return {box.x, box.y, box.width, box.height};
}

void Director::setFullscreen(bool on) {
    if (backend_) backend_->setFullscreen(on);
}

bool Director::isFullscreen() const {
    return backend_ && backend_->isFullscreen();
}

std::optional<Director::WindowPlacement> Director::windowPlacement() const {
    if (!backend_ || mode_ != BackendMode::Window) return std::nullopt;
    return backend_->placement();
}

void Director::setDesignSize(Size design) {
    // An unusable size leaves design_ as it was, but the pictures are fitted again either way.
    if (design.width > 0 && design.height > 0) design_ = design;
    // Pictures read before the first frame are read at the window's scale already.
    if (backend_) backend_->fitPictures(fitDesign(outputSize_, design_), contentScale_);
}

Vec2 Director::designToPixels(Vec2 d) const {
    return fitDesign(outputSize_, design_).toPixels(d);
}

Vec2 Director::pixelsToDesign(Vec2 p) const {
    return fitDesign(outputSize_, design_).toDesign(p);
}

// --- loop ---------------------------------------------------------------------------------

void Director::step(float dt) {
    // What a frame asks of the store reaches the disk as one replace at its end.
    FlushBatch flushes{FlushBatch::End::Queue};
    ++frames_;
    // Taken before anything runs: an action or fade that ends in this step is gone afterwards, yet
    // its last state still has to be drawn.
    const std::uint64_t callbacksBefore = mainScheduler().callbacksRun();
    const bool actionsBefore = actionRunner().hasActiveActions();
    const bool scenesBefore = fade_.has_value() || pending_ != Pending::None;
    // With the loop paused, timers, actions and fades stand still and a queued scene change keeps
    // waiting, while the hook and the drawing below go on.
    if (loopRunning_) {
        mainScheduler().update(dt);
        actionRunner().update(dt);
        // Comes after the timers and actions, so a change that one of their callbacks asks for
        // takes effect in the same frame.
        applyPending();
        advanceFade(dt);
    }
    if (frameHook_) frameHook_(dt);
    const bool changed = frameChanged(callbacksBefore, actionsBefore, scenesBefore);
    switch (mode_) {
        case BackendMode::Window:
            if (changed) draw();
            break;
        case BackendMode::Offscreen:
            // Rasterising is the costly part: done when a picture is asked for.
            if (changed) stale_ = true;
            break;
        case BackendMode::Null:
            // Nothing is drawn: the quads are counted only when asked for.
            stale_ = true;
            break;
    }
}

// Asks and resets in one: it clears the redraw request and notes the tree's change count, so it
// belongs once in a step. A second call could miss what the first one reported.
bool Director::frameChanged(std::uint64_t callbacksBefore, bool actionsBefore, bool scenesBefore) {
    bool changed = redrawRequested_ || scenesBefore || actionsBefore || fade_.has_value() ||
                   mainScheduler().callbacksRun() != callbacksBefore ||
                   treeChanges() != seenTreeChanges_;
    redrawRequested_ = false;
    seenTreeChanges_ = treeChanges();
    return changed;
}

// Tells run whether it may block until an event or the next timer. Changes not yet drawn count
// even with the loop paused, and a timer that is already due keeps the loop going.
bool Director::isIdle() const {
    if (redrawRequested_ || treeChanges() != seenTreeChanges_) return false;
    if (!loopRunning_) return true;  // only events matter in the background
    const Scheduler& s = mainScheduler();
    return !fade_ && pending_ == Pending::None && !actionRunner().hasActiveActions() &&
           !s.hasActiveUpdates() && !s.hasQueuedTasks() && s.secondsUntilNextTimer() > 0;
}

void Director::draw() {
    // Without a backend the scene is still walked, with this renderer, so that the quads can be
    // counted.
    NullRenderer fallback;
    Renderer& r = backend_ ? backend_->renderer() : fallback;
    if (backend_) backend_->beginFrame(fitDesign(outputSize_, design_), barColor_);
    r.quads = 0;
    if (running_) running_->visit(r, Transform{}, 255, kWhite3);
    if (fade_) {
        float half = fade_->duration / 2;
        // The cover's opacity rises to full at the swap and falls again. For a fade of 1 s, 0.25 s
        // gives 0.5, and so does 0.75 s, as 1 - 0.25 / 0.5; both make an alpha of 127.
        float t = fade_->swapped ? 1.0f - (fade_->elapsed - half) / half : fade_->elapsed / half;
        auto a = static_cast<std::uint8_t>(std::clamp(t, 0.0f, 1.0f) * 255.0f);
        Vec2 q[4] = {
            {0, 0}, {design_.width, 0}, {design_.width, design_.height}, {0, design_.height}};
        r.drawColorQuad(q, {fade_->color.r, fade_->color.g, fade_->color.b, a});
    }
    lastQuads_ = r.quads;
    if (backend_) backend_->endFrame();
    if (backend_ && mode_ != BackendMode::Null) ++presented_;
    // The start-up measurement (scripts/measure_startup) waits for this line.
    if (mode_ == BackendMode::Window && presented_ == 1) logLine("engine: first frame presented");
    stale_ = false;
}

// In null mode a step draws nothing, so the count is made here on demand, and stale_ spares a
// second walk for the same frame. In the other modes this is the count of the last draw.
std::size_t Director::lastFrameQuads() {
    if (mode_ == BackendMode::Null && stale_) draw();
    return lastQuads_;
}

// Runs until ending_ is set or maxFrames steps are done; 0 means no limit. With nothing to do it
// blocks before a step, otherwise it sleeps off the rest of the frame interval after it.
void Director::run(std::uint64_t maxFrames) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    std::uint64_t n = 0;
    redrawRequested_ = true;  // the first frame is always shown
    while (!ending_ && (maxFrames == 0 || n < maxFrames)) {
        if (backend_ && isIdle()) {
            // With the loop paused timers don't count, so only an event ends the wait.
            const double timer = loopRunning_ ? mainScheduler().secondsUntilNextTimer()
                                              : std::numeric_limits<double>::infinity();
            const auto waitStart = clock::now();
            backend_->waitForEvent(timer);
            const auto woke = clock::now();
            // The wait is time that passed for the timers, before the input that ended it: an
            // action a click starts must not begin with the idle seconds already spent.
            if (loopRunning_) {
                const std::uint64_t before = mainScheduler().callbacksRun();
                // The timers get the wait in full, without the limit that step has: after 3 idle
                // seconds they advance by 3 s. Setting last to woke keeps the next step from
                // counting that time again.
                mainScheduler().update(std::chrono::duration<float>(woke - waitStart).count());
                // These callbacks ran before step takes its own count, so frameChanged wouldn't
                // notice them.
                if (mainScheduler().callbacksRun() != before) redrawRequested_ = true;
            }
            last = woke;
        }
        auto frameStart = clock::now();
        if (backend_) backend_->pollEvents(*this);
        if (ending_) break;
        float dt = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        // A long stall (a dragged window, a debugger) must not jump the game ahead.
        step(std::clamp(dt, 0.0f, 0.1f));
        ++n;
        if (isIdle()) continue;  // the next round waits for an event instead
        auto spent = clock::now() - frameStart;
        auto want = std::chrono::duration<float>(frameInterval_);
        // A frame that took 4 ms of a 16 ms interval sleeps for 12 ms, a slower one not at all.
        if (spent < want) std::this_thread::sleep_for(want - spent);
    }
}

void Director::requestQuit() {
    Backend::requestQuit();
}

void Director::requestAppBackground(bool background) {
    Backend::pushAppEvent(background);
}

// --- input --------------------------------------------------------------------------------

void Director::cancelTouch(bool calledOff) {
    if (!touchActive_) return;
    // The touch is closed and its claims are moved out before the first callback, so a callback
    // that cancels again or begins a new touch meets a clear state. Unlike a move or an end, a
    // cancel also reaches disabled listeners and inactive nodes, which lets them undo what they
    // began.
    touchActive_ = false;
    touch_->touch.calledOff = calledOff;
    redrawRequested_ = true;
    auto claimed = std::move(touch_->claimed);
    touch_->claimed.clear();
    for (auto& c : claimed)
        if (auto n = c.node.lock(); n && c.listener->onCancelled)
            c.listener->onCancelled(touch_->touch);
}

// Offers a new touch to the listeners. Those whose onBegan returns true have claimed it, and only
// they get its later moves and its end or cancel.
void Director::injectTouchBegan(Vec2 p) {
    // One replace for all that this input asks the store to keep, on the writer thread.
    FlushBatch flushes{FlushBatch::End::Queue};
    if (touchActive_ || !running_ || fade_) return;  // one touch at a time; none during a fade
    if (focus_) {
        // A tap outside the focused text box takes the keyboard away.
        auto* box = focus_;
        if (!box->hitTest(p)) setTextFocus(nullptr);
    }
    touch_->touch = Touch{p, p, p, false};
    touch_->claimed.clear();
    touchActive_ = true;
    redrawRequested_ = true;
    // Topmost first: the reverse of drawing order.
    std::vector<std::pair<std::shared_ptr<Node>, std::shared_ptr<TouchListener>>> order;
    // The list is complete before a listener runs and holds shared pointers, so callbacks may
    // change the tree without upsetting the walk or freeing a node still to be visited.
    running_->walkInDrawOrder(
        [&](Node& n) {
            for (const auto& l : n.touchListeners()) order.emplace_back(n.shared_from_this(), l);
        },
        true);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto& [node, l] = *it;
        // An earlier listener may have hidden, paused or removed this one's node.
        if (!l->enabled || !node->isActive() || !node->isVisibleInTree() || !l->onBegan) continue;
        // The list is older than the callbacks already made, so a listener taken off its node
        // since then is passed over.
        if (std::find(node->touchListeners().begin(), node->touchListeners().end(), l) ==
            node->touchListeners().end())
            continue;
        if (!l->onBegan(touch_->touch)) continue;
        touch_->claimed.push_back({node, l});
        // Several listeners can claim one touch. Swallowing ends the search only for a listener
        // that claimed it.
        if (l->swallow) break;
    }
}

void Director::injectTouchMoved(Vec2 p) {
    FlushBatch flushes{FlushBatch::End::Queue};
    if (!touchActive_) return;
    redrawRequested_ = true;
    touch_->touch.previousLocation = touch_->touch.location;
    touch_->touch.location = p;
    // A copy, as a callback may cancel the touch and so empty the original during the loop.
    auto claimed = touch_->claimed;
    for (auto& c : claimed) {
        auto n = c.node.lock();
        if (n && n->isActive() && c.listener->enabled && c.listener->onMoved)
            c.listener->onMoved(touch_->touch);
    }
}

void Director::injectTouchEnded(Vec2 p) {
    FlushBatch flushes{FlushBatch::End::Queue};
    if (!touchActive_) return;
    redrawRequested_ = true;
    touch_->touch.previousLocation = touch_->touch.location;
    touch_->touch.location = p;
    // Closed before the callbacks: if one of them leads to cancelTouch, no listener gets a cancel
    // on top of the end.
    touchActive_ = false;
    auto claimed = std::move(touch_->claimed);
    touch_->claimed.clear();
    for (auto& c : claimed) {
        auto n = c.node.lock();
        if (n && n->isActive() && c.listener->enabled && c.listener->onEnded)
            c.listener->onEnded(touch_->touch);
    }
}

// Press and release come at one point with no step between them, so no timer or action advances in
// the meantime.
void Director::injectTap(Vec2 p) {
    FlushBatch flushes{FlushBatch::End::Queue};
    injectTouchBegan(p);
    injectTouchEnded(p);
}

namespace {
void showHover(Node* node, bool on) {
    if (auto* item = dynamic_cast<MenuItem*>(node)) item->setHovered(on);
    if (auto* widget = dynamic_cast<Widget*>(node)) widget->setHovered(on);
}
}  // namespace

void Director::setHovered(const std::shared_ptr<Node>& node) {
    // hovered_ is weak: a node destroyed meanwhile reads as null here and gets no call. The same
    // node again returns early, without a redraw.
    auto old = hovered_.lock();
    if (old == node) return;
    if (old) showHover(old.get(), false);
    if (node) showHover(node.get(), true);
    hovered_ = node;
    redrawRequested_ = true;
}

void Director::injectHover(Vec2 p) {
    if (!running_ || touchActive_ || fade_) return;
    std::shared_ptr<Node> top;
    // Drawing order: the last one hit is the one on top.
    running_->walkInDrawOrder(
        [&](Node& n) {
            if (!n.isRunning()) return;
            // A menu answers for its items through itemAt, while a widget counts only if it can be
            // clicked. With nothing under the pointer top stays null, which takes the highlight
            // off the old node.
            if (auto* menu = dynamic_cast<Menu*>(&n); menu && menu->isEnabled()) {
                if (MenuItem* item = menu->itemAt(p)) top = item->shared_from_this();
            } else if (auto* widget = dynamic_cast<Widget*>(&n);
                       widget && widget->canClick() && widget->hitTest(p)) {
                top = widget->shared_from_this();
            }
        },
        true);
    setHovered(top);
}

namespace {
// Offers a key to the listeners from the top down until one returns true. The result tells
// injectKeyPressed whether the key is left for its fallback handler.
bool dispatchKey(Scene* scene, int code, bool released) {
    if (!scene) return false;
    std::vector<std::pair<std::shared_ptr<Node>, std::shared_ptr<KeyListener>>> order;
    scene->walkInDrawOrder(
        [&](Node& n) {
            for (const auto& l : n.keyListeners()) order.emplace_back(n.shared_from_this(), l);
        },
        true);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto& [node, l] = *it;
        // An earlier listener may have hidden, paused or removed this one's node.
        if (!l->enabled || !node->isActive() || !node->isVisibleInTree()) continue;
        const auto& live = node->keyListeners();
        if (std::find(live.begin(), live.end(), l) == live.end()) continue;  // removed meanwhile
        auto& fn = released ? l->onReleased : l->onPressed;
        if (fn && fn(code)) return true;  // used: it goes no further
    }
    return false;
}
}  // namespace

void Director::injectKeyReleased(int code) {
    FlushBatch flushes{FlushBatch::End::Queue};
    redrawRequested_ = true;
    // A release has no fallback: if no listener uses it, it is dropped.
    if (!fade_) dispatchKey(running_.get(), code, true);
}

void Director::injectKeyPressed(int code) {
    FlushBatch flushes{FlushBatch::End::Queue};
    redrawRequested_ = true;
    // During a fade a key is dropped altogether and doesn't reach unusedKeys_ either.
    if (fade_) return;
    if (!dispatchKey(running_.get(), code, false) && unusedKeys_) {
        auto handler = unusedKeys_;  // it may replace itself
        handler(code);
    }
}

void Director::injectText(const std::string& utf8) {
    redrawRequested_ = true;
    if (focus_) focus_->insertText(utf8);
}

// focus_ is a plain pointer, so the focus must move away before the box is destroyed. Without a
// backend only the pointer changes.
void Director::setTextFocus(TextBox* box) {
    if (focus_ == box) return;
    focus_ = box;
    redrawRequested_ = true;
    if (!backend_) return;
    std::optional<Rect> area;
    if (box) {
        // Where the box is on the output, so an input method (or a phone's keyboard) keeps it
        // in sight.
        const Rect r = box->boundingBox();
        const Node* parent = box->parent();
        const Vec2 a = parent ? parent->convertToWorldSpace(r.origin) : r.origin;
        const Vec2 b =
            parent ? parent->convertToWorldSpace(r.origin + Vec2{r.size.width, r.size.height})
                   : r.origin + Vec2{r.size.width, r.size.height};
        const Vec2 pa = designToPixels(a), pb = designToPixels(b);
        // Opposite corners can change sides when an axis is flipped, so min and abs put them in
        // order: x values of 300 and 100 give an origin of 100 and a width of 200.
        area = Rect{std::min(pa.x, pb.x), std::min(pa.y, pb.y), std::abs(pb.x - pa.x),
                    std::abs(pb.y - pa.y)};
    }
    backend_->setTextInput(box != nullptr, area);
}

// --- pictures -----------------------------------------------------------------------------

bool Director::saveScreenshot(const std::string& path) {
    if (!backend_ || mode_ == BackendMode::Null) {
        logf("engine: no screenshot in null mode");
        return false;
    }
    // Draws anew for each screenshot, while readPixel draws only if the last picture is stale, so
    // reading many pixels of one frame costs one drawing.
    draw();
    return backend_->saveFrame(path);
}

std::optional<Color4> Director::readPixel(int x, int y) {
    if (!backend_ || mode_ == BackendMode::Null) return std::nullopt;
    if (stale_) draw();
    return backend_->readPixel(x, y);
}

}  // namespace engine
