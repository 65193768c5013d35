// The SDL2 backend behind the director: a window, an offscreen surface, or nothing. It is the one
// reader of SDL's events: input becomes touches, keys and text; the window's shortcuts and the
// app's lifecycle become the custom events of engine/app_events.h. No SDL type crosses this
// header, so the scene code stays free of SDL.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/director.h"
#include "scene/letterbox.h"
#include "scene/renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace engine {

namespace sdl {
class SdlRenderer;
}

class Backend {
public:
    // nullptr (and a log line) when SDL cannot give the mode.
    static std::unique_ptr<Backend> create(const BackendOptions& options);
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    BackendMode mode() const { return mode_; }
    Renderer& renderer();
    void beginFrame(const Letterbox& box, Color3 bars);
    // Window mode: pictures are kept at the scale the window shows them (`box` fitted into it,
    // pictures made at `contentScale` pixels per design unit), with headroom.
    void fitPictures(const Letterbox& box, float contentScale);
    void endFrame();
    // The window size, in window coordinates (what mouse events use).
    Size windowSize() const;
    // The drawable size: the pixels drawn into (larger than the window size on a high-DPI
    // screen; the surface in offscreen mode). The director's output size.
    Size drawableSize() const;

    // Window mode: turns SDL events into director input and app events.
    void pollEvents(Director& director);
    // Window mode: text input on or off; `area` is the focused box in output pixels, where an
    // input method places its window (and a phone keeps the box above its keyboard).
    void setTextInput(bool on, std::optional<Rect> area = std::nullopt);
    // Window mode: waits until an event is queued or `seconds` passed (infinity: no limit);
    // the event stays queued for pollEvents.
    void waitForEvent(double seconds);
    // Thread-safe: ends a waitForEvent early.
    void wake();
    // Thread-safe: asks the window loop to end, as closing the window does.
    static void requestQuit();
    // Thread-safe: pushes SDL_APP_WILLENTERBACKGROUND (true) or SDL_APP_DIDENTERFOREGROUND.
    static void pushAppEvent(bool background);

    // Window mode: fullscreen on the whole desktop, and where the window is when it is not.
    void setFullscreen(bool on);
    bool isFullscreen() const;
    Director::WindowPlacement placement();
    void setIcon(const std::string& pngFile);

    // The last drawn frame: written as PNG, or one pixel of it (RGBA). False / nullopt in null
    // mode or when it cannot be read.
    bool saveFrame(const std::string& pngPath);
    std::optional<Color4> readPixel(int x, int y);

private:
    Backend() = default;
    // The last drawn frame as an RGBA32 surface (caller frees); nullptr in null mode.
    SDL_Surface* readFrame();
    void handleTouchEvent(Director& d, const SDL_Event& e);
    void applyEffects(Director& d, unsigned effects);
    Vec2 windowToDesign(Director& d, float x, float y) const;
    BackendMode mode_ = BackendMode::Null;
    SDL_Window* window_ = nullptr;
    SDL_Surface* target_ = nullptr;  // offscreen
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<sdl::SdlRenderer> renderer_;
    NullRenderer null_;
    bool videoInit_ = false;
    void rememberPlacement();
    Vec2 framePosition() const;
    // A drag was cut off by minimising: SDL still counts the button as held and drops the next
    // press, so the next touch starts at the first move with the button really down (or, for
    // a click, at its release).
    bool pressLost_ = false;
    bool hoverSeen_ = false;
    Vec2 hover_;  // design position of the last move with the button really up
    Vec2 normalPosition_;
    Size normalSize_;
    // The finger that makes the one touch; other fingers are ignored until it lifts.
    struct Finger {
        long long device;
        long long id;
    };
    std::optional<Finger> finger_;
    bool background_ = false;  // the app events of a change are sent once
};

}  // namespace engine
