// The director: shows one scene at a time (with a stack for pushed scenes), drives the frame
// (scheduler, actions, drawing), turns window input into touches and keys, and owns the SDL2
// backend in one of three modes:
//   Window    - a real resizable window; the mouse is the touch, Escape and Backspace the back
//               key; the window's size is the frame size.
//   Offscreen - a software renderer on a memory surface; no display needed; screenshots to PNG.
//   Null      - nothing drawn; pictures are still read for their sizes.
// The same scene code runs in all three. Tests and the headless program call step() to advance
// exactly one frame and inject input in design coordinates.
//
// Coordinates: the design size is fitted into the output (the window's drawable, in pixels)
// with its aspect kept and centred: exact fit when the aspects agree (the phone's case, where
// the design size is chosen from the frame), bars in the letterbox colour on the sides left
// over otherwise (a resized desktop window). Touches map back through the same fit. The
// whole design area is visible; its origin is (0, 0). Pictures are made at content
// scale (2: a 100x100 px picture is 50x50 design units).
//
// Main thread only; the process-wide instance is director().
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/scene.h"
#include "engine/scheduler.h"

namespace engine {

class TextBox;

enum class BackendMode { Window, Offscreen, Null };

// The window's drawing surface: bits per channel, depth and stencil bits, multisampling. Asked of
// SDL before the window is made; it matters where SDL draws with OpenGL (ES), as on a phone.
struct SurfaceFormat {
    int red = 8, green = 8, blue = 8, alpha = 8;
    int depth = 24;
    int stencil = 8;
    bool multisampling = false;
};

struct BackendOptions {
    BackendMode mode = BackendMode::Null;
    Size frameSize{640, 1136};  // pixels (the window's initial size, in window coordinates)
    std::string title = "My Game";
    // Window mode only: where the window's outer frame opens (its top-left corner; nullopt:
    // centred), its smallest size, whether it opens fullscreen (on the whole desktop) or
    // maximised, and a PNG shown as its icon (empty: none).
    std::optional<Vec2> windowPosition;
    Size minimumSize{0, 0};
    bool fullscreen = false;
    bool maximized = false;
    std::string iconFile;
    // Window and offscreen modes play sounds through SDL_mixer; null mode records them.
    bool realAudio = false;
    SurfaceFormat surface;
};

class Backend;  // engine internal

class Director {
public:
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // Starts the backend (again: the old one is shut down first). False (and a log line) when
    // SDL could not give the mode; the director then falls back to null mode.
    bool startBackend(const BackendOptions& options);
    // Releases scenes, textures, fonts and the backend.
    void shutdown();
    BackendMode mode() const { return mode_; }
    bool hasBackend() const { return backend_ != nullptr; }

    // --- scenes -------------------------------------------------------------------------------
    // Shows the first scene at once (it enters now).
    void runScene(std::shared_ptr<Scene> scene);
    // Scene changes take effect at the next frame, so they are safe inside callbacks.
    void replaceScene(std::shared_ptr<Scene> scene);
    // Fades to `color` over half of `seconds`, swaps the scenes, fades back over the other
    // half. Touches are ignored during the fade.
    void replaceScene(std::shared_ptr<Scene> scene, float seconds, Color3 color = kBlack3);
    // The pushed scene covers the running one, which exits and re-enters when popped.
    void pushScene(std::shared_ptr<Scene> scene);
    void popScene();
    std::shared_ptr<Scene> runningScene() const { return running_; }
    std::size_t sceneStackDepth() const { return stack_.size(); }
    bool isInTransition() const { return fade_.has_value(); }

    // --- geometry -----------------------------------------------------------------------------
    // The view's frame in pixels: what the screens choose their design size from. Outside the
    // window mode it is also the output size; a window keeps it when it is resized.
    void setFrameSize(Size pixels);
    Size frameSize() const { return frameSize_; }
    // The pixels drawn into (window: the drawable, which follows resizes and high DPI).
    void setOutputSize(Size pixels);
    Size outputSize() const { return outputSize_; }
    // The colour of the bars beside a letterboxed design area.
    void setLetterboxColor(Color3 c) { barColor_ = c; }
    // The design area in output pixels: x, y of its top-left corner, width, height.
    Rect designArea() const;
    // The design size: the area, in design units, the screens lay out in, fitted exactly onto
    // the frame. Not the window size (the window's, in screen coordinates) nor the drawable
    // size (its pixels, outputSize()).
    void setDesignSize(Size design);
    Size designSize() const { return design_; }
    Vec2 visibleOrigin() const { return {0, 0}; }
    void setContentScaleFactor(float f) { contentScale_ = f > 0 ? f : 1; }
    float contentScaleFactor() const { return contentScale_; }
    // Design units -> frame pixels (y down), and back.
    Vec2 designToPixels(Vec2 design) const;
    Vec2 pixelsToDesign(Vec2 pixels) const;

    // --- window (no effect outside the window mode) ---------------------------------------------
    void setFullscreen(bool on);
    bool isFullscreen() const;
    // Where the window is when not fullscreen or maximised (what a next start should restore):
    // the top-left corner of its outer frame, the window manager's title bar and borders
    // included, and the size of its inside, in window coordinates; and whether it is fullscreen
    // or maximised now. nullopt outside the window mode.
    struct WindowPlacement {
        Vec2 position;
        Size size;
        bool fullscreen = false;
        bool maximized = false;
    };
    std::optional<WindowPlacement> windowPlacement() const;

    // --- loop ---------------------------------------------------------------------------------
    void setFrameInterval(float seconds) { frameInterval_ = seconds; }
    float frameInterval() const { return frameInterval_; }
    // A stopped loop runs no timers and no actions (the app is in the background).
    void stopLoop() { loopRunning_ = false; }
    void startLoop() { loopRunning_ = true; }
    bool isLoopRunning() const { return loopRunning_; }
    // Ends the program at the end of the current frame (run() returns).
    void end() { ending_ = true; }
    // Thread-safe: asks the window loop to end at its next poll, as closing the window does
    // (signals, other threads). No effect outside the window mode.
    static void requestQuit();
    // Thread-safe: the system's "the app leaves the screen" (true) or "is back" (false) event,
    // put into the window's event queue the way a phone's system puts it there, so that the
    // same path runs (the desktop's SIGUSR1 and SIGUSR2).
    static void requestAppBackground(bool background);
    bool isEnding() const { return ending_; }

    // One frame: the scheduler update by dt, actions, pending scene changes, the frame hook,
    // then drawing. Drawing is on demand: a window draws and presents the frame only when
    // something changed (input, a timer or update that ran, a running action, a scene change
    // or fade, a node added or removed, requestRedraw()); the offscreen mode draws only when a
    // picture is asked for (saveScreenshot, readPixel, drawFrame); the null mode draws nothing.
    // Does nothing but drawing while the loop is stopped.
    // The store flushes that a frame, or one injected input, asks for are written once at its
    // end, by the engine's writer thread, as are the other data-folder writes it asks for
    // (FlushBatch in store.h, disk_writer.h): the frame never waits on the disk.
    void step(float dt = kFrameStep);
    // The window loop: real frame times, events from SDL, until end() or the window closes.
    // The window's lifecycle and shortcuts arrive as the custom events of engine/app_events.h.
    // When nothing is to be done (isIdle) it waits for the next event or the next due timer
    // instead of stepping frames; the time waited passes for the timers before the input that
    // ended the wait is handled. `maxFrames` > 0 stops after that many frames (for demos in CI).
    void run(std::uint64_t maxFrames = 0);
    // Nothing can change until an event arrives or a timer is due: no running action, update
    // callback, queued main-thread task, scene change, fade or requested redraw.
    bool isIdle() const;
    // Draws the next frame even if nothing seems to have changed (for changes made to nodes
    // from outside any input, timer, update or action, e.g. by a test or the program's loop).
    void requestRedraw() { redrawRequested_ = true; }
    // Draws the current frame now (offscreen: otherwise only when a picture is asked for).
    void drawFrame() { draw(); }
    // Runs at the end of every stepped frame, before drawing (empty: none). Unlike an update
    // callback it does not keep an idle window loop awake.
    void setFrameHook(std::function<void(float dt)> hook) { frameHook_ = std::move(hook); }
    // Frames stepped since the director was created.
    std::uint64_t frameCount() const { return frames_; }
    // Frames drawn into pixels (window: presented) since the backend started.
    std::uint64_t presentedFrames() const { return presented_; }
    // Quads handed to the renderer in the last frame; in null mode, which draws nothing, the
    // quads the current scene would hand it (counted when asked).
    std::size_t lastFrameQuads();

    // --- input (design coordinates) ---------------------------------------------------------
    void injectTouchBegan(Vec2 p);
    void injectTouchMoved(Vec2 p);
    void injectTouchEnded(Vec2 p);
    // A whole tap: began and ended at one point.
    void injectTap(Vec2 p);
    // The pointer moved with no button down: the button or menu item on top under it shows
    // its hover look, the one before loses it.
    void injectHover(Vec2 p);
    // The node shown hovered now (nullptr: none).
    Node* hoveredNode() const { return hovered_.lock().get(); }
    void injectKeyReleased(int keyCode);
    void injectKeyPressed(int keyCode);
    // Hears the key presses that no listener of the running scene used (the program's keys
    // for every screen, such as the key help); returns whether it used them. Empty: none.
    void setUnusedKeyHandler(std::function<bool(int keyCode)> handler) {
        unusedKeys_ = std::move(handler);
    }
    // Typed text for the focused text box.
    void injectText(const std::string& utf8);
    bool isTouchActive() const { return touchActive_; }
    // Ends the touch in progress as cancelled (its listeners hear onCancelled): the window was
    // minimised under the finger, or its release was lost. `calledOff`: the player called it
    // off (the right button, Escape), which a drag answers by putting its piece back.
    void cancelTouch(bool calledOff = false);

    // The text box that has the keyboard focus (engine internal use by TextBox).
    void setTextFocus(TextBox* box);
    TextBox* textFocus() const { return focus_; }

    // --- pictures -----------------------------------------------------------------------------
    // Draws the current frame again and writes it as PNG. False (and a log line) in null mode
    // or when the file cannot be written.
    bool saveScreenshot(const std::string& path);
    // The colour of a frame pixel of the last drawn frame (tests); nullopt in null mode.
    std::optional<Color4> readPixel(int x, int y);

    Scheduler& scheduler() { return mainScheduler(); }

private:
    struct Fade {
        std::shared_ptr<Scene> next;
        float duration;
        Color3 color;
        float elapsed = 0;
        bool swapped = false;
    };
    enum class Pending { None, Replace, Push, Pop };

    void applyPending();
    void setRunning(std::shared_ptr<Scene> scene, bool exitOld, bool cleanupOld);
    void advanceFade(float dt);
    void draw();

    std::unique_ptr<Backend> backend_;
    BackendMode mode_ = BackendMode::Null;
    std::shared_ptr<Scene> running_;
    std::vector<std::shared_ptr<Scene>> stack_;
    Pending pending_ = Pending::None;
    std::shared_ptr<Scene> pendingScene_;
    std::optional<Fade> fade_;

    Size frameSize_{640, 1136};
    Size outputSize_{640, 1136};
    Color3 barColor_ = kBlack3;
    Size design_{640, 1136};
    float contentScale_ = 1;
    float frameInterval_ = 1.0f / 60.0f;
    bool loopRunning_ = true;
    bool ending_ = false;
    std::uint64_t frames_ = 0;
    std::size_t lastQuads_ = 0;
    std::uint64_t presented_ = 0;
    // Drawing on demand.
    bool redrawRequested_ = true;
    bool stale_ =
        true;  // the drawn picture (offscreen) or quad count (null) is older than the scene
    std::uint64_t seenTreeChanges_ = 0;
    std::function<void(float)> frameHook_;
    bool frameChanged(std::uint64_t callbacksBefore, bool actionsBefore, bool scenesBefore);

    // Input state of the one touch.
    struct TouchState;
    std::unique_ptr<TouchState> touch_;
    bool touchActive_ = false;
    TextBox* focus_ = nullptr;
    std::weak_ptr<Node> hovered_;
    std::function<bool(int)> unusedKeys_;
    void setHovered(const std::shared_ptr<Node>& node);
};

Director& director();

}  // namespace engine
