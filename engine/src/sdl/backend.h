// The SDL2 backend behind the director: a window, an offscreen surface, or nothing.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/director.h"
#include "scene/renderer.h"
#include "sdl_renderer.h"

namespace engine {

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
    void endFrame();
    // Window size in window coordinates (what mouse events use).
    Size windowSize() const;
    // The size drawn into, in pixels (the window's drawable: larger than the window size on a
    // high-DPI screen; the surface in offscreen mode).
    Size outputSize() const;
    SDL_Window* window() const { return window_; }

    // Window mode: turns SDL events into director input. Returns false on quit.
    void pollEvents(Director& director);
    void setTextInput(bool on);
    // Window mode: waits until an event is queued or `seconds` passed (infinity: no limit);
    // the event stays queued for pollEvents.
    void waitForEvent(double seconds);
    // Thread-safe: ends a waitForEvent early.
    void wake();

    // Window mode: fullscreen on the whole desktop, and where the window is when it is not.
    void setFullscreen(bool on);
    bool isFullscreen() const;
    Director::WindowPlacement placement();
    void setIcon(const std::string& pngFile);

    // The last drawn frame as an RGBA32 surface (caller frees); nullptr in null mode.
    SDL_Surface* readFrame();

private:
    Backend() = default;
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
};

}  // namespace engine
