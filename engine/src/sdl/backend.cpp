#include "backend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/widgets.h"
#include "fonts.h"
#include "renderer_choice.h"
#include "sdl_libs.h"
#include "text_keys.h"
#include "texture_native.h"

namespace engine {

namespace {
// The event that wake() pushes: it only ends a wait and means nothing itself.
Uint32 wakeEventType() {
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}
}  // namespace

std::unique_ptr<Backend> Backend::create(const BackendOptions& o) {
    std::unique_ptr<Backend> b(new Backend);
    b->mode_ = o.mode;
    int w = std::max(1, static_cast<int>(o.frameSize.width));
    int h = std::max(1, static_cast<int>(o.frameSize.height));
    if (o.mode == BackendMode::Null) {
        sdl::setKeepPixels(false);
        return b;
    }
    sdl::setKeepPixels(true);
    if (o.mode == BackendMode::Offscreen) {
        // A software renderer on a memory surface needs no video driver at all, and a headless
        // run must never grab the machine's sound card.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        b->target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (b->target_) b->sdlRenderer_ = SDL_CreateSoftwareRenderer(b->target_);
        if (!b->sdlRenderer_) {
            logf("engine: offscreen renderer failed: %s", SDL_GetError());
            return nullptr;
        }
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            logf("engine: video init failed: %s", SDL_GetError());
            return nullptr;
        }
        b->videoInit_ = true;
        // A click that brings the window to the front is a click in the game too.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        const int x = o.windowPosition ? static_cast<int>(o.windowPosition->x)
                                       : static_cast<int>(SDL_WINDOWPOS_CENTERED);
        const int y = o.windowPosition ? static_cast<int>(o.windowPosition->y)
                                       : static_cast<int>(SDL_WINDOWPOS_CENTERED);
        b->window_ = SDL_CreateWindow(o.title.c_str(), x, y, w, h, flags);
        if (!b->window_) {
            logf("engine: window cannot be created: %s", SDL_GetError());
            return nullptr;
        }
        // The software renderer draws into the window's own surface. Left alone, SDL would
        // show that surface through a second, GL renderer, loading a whole GL driver (a
        // hundred megabytes with a software one) to copy one picture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        b->sdlRenderer_ = sdl::createWindowRenderer(b->window_);
        if (!b->sdlRenderer_) {
            logf("engine: renderer cannot be created: %s", SDL_GetError());
            return nullptr;
        }
        if (o.minimumSize.width > 0 && o.minimumSize.height > 0)
            SDL_SetWindowMinimumSize(b->window_, static_cast<int>(o.minimumSize.width),
                                     static_cast<int>(o.minimumSize.height));
        if (!o.iconFile.empty()) b->setIcon(o.iconFile);
        b->normalSize_ = {static_cast<float>(w), static_cast<float>(h)};
        if (o.windowPosition) b->normalPosition_ = *o.windowPosition;
        b->rememberPlacement();
        // Typing goes to a text box only while one has the focus.
        SDL_StopTextInput();
        wakeEventType();  // registered here, not first on another thread
    }
    b->renderer_ = std::make_unique<sdl::SdlRenderer>(b->sdlRenderer_);
    return b;
}

Backend::~Backend() {
    sdl::releaseGpuTextures();
    sdl::closeFonts();
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (target_) SDL_FreeSurface(target_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Renderer& Backend::renderer() {
    if (renderer_) return *renderer_;
    return null_;
}

void Backend::beginFrame(const Letterbox& box, Color3 bars) {
    sdl::trimPictureCaches();
    if (renderer_)
        renderer_->begin(box, bars);
    else
        null_.quads = 0;
}

void Backend::endFrame() {
    if (!renderer_) return;
    renderer_->end();
    SDL_RenderPresent(sdlRenderer_);
}

Size Backend::windowSize() const {
    if (!window_) return {};
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Backend::setFullscreen(bool on) {
    if (!window_ || on == isFullscreen()) return;
    if (on) rememberPlacement();
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        logf("engine: fullscreen %s failed: %s", on ? "on" : "off", SDL_GetError());
}

bool Backend::isFullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Backend::rememberPlacement() {
    if (!window_) return;
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    normalPosition_ = {static_cast<float>(x), static_cast<float>(y)};
    normalSize_ = windowSize();
}

Director::WindowPlacement Backend::placement() const {
    return {normalPosition_, normalSize_, isFullscreen()};
}

void Backend::setIcon(const std::string& pngFile) {
    if (!window_) return;
    sdl::ensureImageLib();
    SDL_Surface* icon = IMG_Load(pngFile.c_str());
    if (!icon) {
        logf("engine: window icon \"%s\" cannot be read: %s", pngFile.c_str(), IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

Size Backend::outputSize() const {
    if (!sdlRenderer_) return {};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Backend::setTextInput(bool on) {
    if (mode_ != BackendMode::Window) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

SDL_Surface* Backend::readFrame() {
    if (!sdlRenderer_) return nullptr;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) !=
        0) {
        logf("engine: reading the frame failed: %s", SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

void Backend::waitForEvent(double seconds) {
    if (mode_ != BackendMode::Window) return;
    if (!std::isfinite(seconds) || seconds > 3600) {
        SDL_WaitEvent(nullptr);
        return;
    }
    // Rounded up: waking a hair before a timer is due would only wait again.
    const int ms = static_cast<int>(std::ceil(std::max(0.0, seconds) * 1000.0));
    SDL_WaitEventTimeout(nullptr, ms);
}

void Backend::wake() {
    const Uint32 type = wakeEventType();
    if (type == static_cast<Uint32>(-1)) return;
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

namespace {

// The engine's code of a key; the back key is escape, backspace or the system back.
int keyCodeOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return keys::kBack;
        case SDLK_RETURN:
            return keys::kEnter;
        case SDLK_SPACE:
            return keys::kSpace;
        case SDLK_LEFT:
            return keys::kArrowLeft;
        case SDLK_RIGHT:
            return keys::kArrowRight;
        case SDLK_UP:
            return keys::kArrowUp;
        case SDLK_DOWN:
            return keys::kArrowDown;
        case SDLK_p:
            return keys::kP;
        default:
            break;
    }
    if (k >= SDLK_1 && k <= SDLK_9) return keys::kDigit1 + static_cast<int>(k - SDLK_1);
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return keys::kDigit1 + static_cast<int>(k - SDLK_KP_1);
    return keys::kOther;
}

}  // namespace

void Backend::pollEvents(Director& d) {
    if (mode_ != BackendMode::Window) return;
    SDL_Event e;
    // Mouse positions are in window coordinates; the drawable may have more pixels (high DPI).
    const Size win = windowSize(), out = outputSize();
    const float kx = win.width > 0 ? out.width / win.width : 1;
    const float ky = win.height > 0 ? out.height / win.height : 1;
    auto at = [&](int x, int y) {
        return d.pixelsToDesign({static_cast<float>(x) * kx, static_cast<float>(y) * ky});
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                d.end();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) d.setOutputSize(outputSize());
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_MOVED)
                    rememberPlacement();
                if ((e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                     e.window.event == SDL_WINDOWEVENT_HIDDEN) &&
                    d.isTouchActive()) {
                    d.cancelTouch();
                    pressLost_ = true;
                    hoverSeen_ = false;
                }
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN)
                    d.requestRedraw();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    pressLost_ = false;
                    // A press while a touch is still open means its release never came.
                    if (d.isTouchActive()) d.cancelTouch();
                    d.injectTouchBegan(at(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.state & SDL_BUTTON_LMASK) {
                    if (pressLost_ && !d.isTouchActive()) {
                        // SDL's idea of the button is stale; the window system knows. The press
                        // was where the pointer was last seen with the button up.
                        const Vec2 here = at(e.motion.x, e.motion.y);
                        if (SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) {
                            pressLost_ = false;
                            d.injectTouchBegan(hoverSeen_ ? hover_ : here);
                            if (hoverSeen_) d.injectTouchMoved(here);
                            hoverSeen_ = false;
                        } else {
                            hover_ = here;
                            hoverSeen_ = true;
                        }
                    } else {
                        d.injectTouchMoved(at(e.motion.x, e.motion.y));
                    }
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    // The release of a press that SDL dropped: it was a click where it ends.
                    if (pressLost_ && !d.isTouchActive())
                        d.injectTouchBegan(at(e.button.x, e.button.y));
                    pressLost_ = false;
                    d.injectTouchEnded(at(e.button.x, e.button.y));
                }
                break;
            case SDL_TEXTINPUT:
                d.injectText(e.text.text);
                break;
            case SDL_TEXTEDITING:
                sdl::textBoxEditing(d, e.edit);
                break;
            case SDL_KEYDOWN:
                // Presses reach the screens only while no text box takes the typing.
                if (!sdl::textBoxKeyDown(d, e.key) && !d.textFocus())
                    d.injectKeyPressed(keyCodeOf(e.key.keysym.sym));
                break;
            case SDL_KEYUP: {
                SDL_Keycode k = e.key.keysym.sym;
                // While a text box has focus keys are typing; only the back key (escape, or
                // the system back) still reaches the screens, as on a phone's keyboard.
                if (d.textFocus() && k != SDLK_ESCAPE && k != SDLK_AC_BACK) break;
                d.injectKeyReleased(keyCodeOf(k));
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace engine
