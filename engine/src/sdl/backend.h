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
    void beginFrame(Size design);
    void endFrame();
    // Window size in window coordinates (what mouse events use); the frame size.
    Size windowSize() const;

    // Window mode: turns SDL events into director input. Returns false on quit.
    void pollEvents(Director& director);
    void setTextInput(bool on);
    // Window mode: waits until an event is queued or `seconds` passed (infinity: no limit);
    // the event stays queued for pollEvents.
    void waitForEvent(double seconds);
    // Thread-safe: ends a waitForEvent early.
    void wake();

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
};

}  // namespace engine
