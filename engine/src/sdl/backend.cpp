#include "backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/app_events.h"
#include "engine/events.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/widgets.h"
#include "event_tables.h"
#include "fonts.h"
#include "picture_scale.h"
#include "renderer_choice.h"
#include "resource_rw.h"
#include "sdl_libs.h"
#include "sdl_renderer.h"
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
    if (o.mode != BackendMode::Window) {
        // Null and offscreen runs need no display and must never grab the machine's sound card.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    if (o.mode == BackendMode::Null) {
        sdl::setKeepPixels(false);
        return b;
    }
    sdl::setKeepPixels(true);
    if (o.mode == BackendMode::Offscreen) {
        // A software renderer on a memory surface needs no video driver at all.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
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
        // A phone's back key is the game's back key, not the end of the activity.
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        // Fingers are read as fingers; touches made up from the mouse would count twice.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        const SurfaceFormat& f = o.surface;
        for (const auto& [attribute, value] :
             {std::pair{SDL_GL_RED_SIZE, f.red}, std::pair{SDL_GL_GREEN_SIZE, f.green},
              std::pair{SDL_GL_BLUE_SIZE, f.blue}, std::pair{SDL_GL_ALPHA_SIZE, f.alpha},
              std::pair{SDL_GL_DEPTH_SIZE, f.depth}, std::pair{SDL_GL_STENCIL_SIZE, f.stencil},
              std::pair{SDL_GL_MULTISAMPLEBUFFERS, f.multisampling ? 1 : 0},
              std::pair{SDL_GL_MULTISAMPLESAMPLES, f.multisampling ? 4 : 0}})
            SDL_GL_SetAttribute(attribute, value);
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (o.maximized) flags |= SDL_WINDOW_MAXIMIZED;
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
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(b->sdlRenderer_, &info) == 0)
            logf("engine: drawing with the %s renderer", info.name);
        if (o.minimumSize.width > 0 && o.minimumSize.height > 0)
            SDL_SetWindowMinimumSize(b->window_, static_cast<int>(o.minimumSize.width),
                                     static_cast<int>(o.minimumSize.height));
        if (!o.iconFile.empty()) b->setIcon(o.iconFile);
        b->normalSize_ = {static_cast<float>(w), static_cast<float>(h)};
        if (o.windowPosition) b->normalPosition_ = *o.windowPosition;
        b->rememberPlacement();
        // Typing goes to a text box only while one has the focus.
        SDL_StopTextInput();
        // The window's own showing and hiding while it was made is not the app going away.
        SDL_PumpEvents();
        SDL_FlushEvent(SDL_WINDOWEVENT);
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

void Backend::fitPictures(const Letterbox& box, float contentScale) {
    // Only a window's pictures follow what it shows; offscreen frames and screenshots are drawn
    // from the artwork at its full size.
    if (mode_ != BackendMode::Window || !(contentScale > 0)) return;
    setPictureScale(sdl::pictureScaleStep(std::max(box.scaleX, box.scaleY) / contentScale));
}

void Backend::beginFrame(const Letterbox& box, Color3 bars) {
    sdl::trimPictureCaches();
    fitPictures(box, director().contentScaleFactor());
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
    normalPosition_ = framePosition();
    normalSize_ = windowSize();
}

Vec2 Backend::framePosition() const {
    // SDL gives the inside's corner; a window manager places a new window by its frame's, so
    // the frame's is what is kept, or the window would open a title bar lower every start.
    int x = 0, y = 0, top = 0, left = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) != 0) top = left = 0;
    return {static_cast<float>(x - left), static_cast<float>(y - top)};
}

Director::WindowPlacement Backend::placement() {
    // The borders may arrive after the last move was seen: read the placement afresh.
    rememberPlacement();
    const bool maximized = window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
    return {normalPosition_, normalSize_, isFullscreen(), maximized};
}

void Backend::setIcon(const std::string& pngFile) {
    if (!window_) return;
    sdl::ensureImageLib();
    SDL_RWops* rw = sdl::openResource(pngFile, "window icon");
    SDL_Surface* icon = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!icon) {
        logf("engine: window icon \"%s\" cannot be read: %s", pngFile.c_str(), IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

Size Backend::drawableSize() const {
    if (!sdlRenderer_) return {};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Backend::setTextInput(bool on, std::optional<Rect> area) {
    if (mode_ != BackendMode::Window) return;
    if (!on) {
        SDL_StopTextInput();
        return;
    }
    if (area) {
        // Output pixels to window coordinates (they differ on a high-DPI screen).
        const Size win = windowSize(), out = drawableSize();
        const float kx = out.width > 0 ? win.width / out.width : 1;
        const float ky = out.height > 0 ? win.height / out.height : 1;
        SDL_Rect r{static_cast<int>(area->origin.x * kx), static_cast<int>(area->origin.y * ky),
                   static_cast<int>(std::ceil(area->size.width * kx)),
                   static_cast<int>(std::ceil(area->size.height * ky))};
        SDL_SetTextInputRect(&r);
    }
    SDL_StartTextInput();
}

bool Backend::saveFrame(const std::string& path) {
    SDL_Surface* s = readFrame();
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) logf("engine: screenshot \"%s\" cannot be written: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

std::optional<Color4> Backend::readPixel(int x, int y) {
    SDL_Surface* s = readFrame();
    if (!s) return std::nullopt;
    std::optional<Color4> out;
    if (x >= 0 && y >= 0 && x < s->w && y < s->h) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        const std::uint8_t* px = row + x * 4;
        out = Color4{px[0], px[1], px[2], px[3]};
    }
    SDL_FreeSurface(s);
    return out;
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

void Backend::requestQuit() {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void Backend::pushAppEvent(bool background) {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_Event e{};
    e.type = background ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&e);
}

void Backend::wake() {
    const Uint32 type = wakeEventType();
    if (type == static_cast<Uint32>(-1)) return;
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

Vec2 Backend::windowToDesign(Director& d, float x, float y) const {
    // Mouse positions are in window coordinates; the drawable may have more pixels (high DPI).
    const Size win = windowSize(), out = drawableSize();
    const float kx = win.width > 0 ? out.width / win.width : 1;
    const float ky = win.height > 0 ? out.height / win.height : 1;
    return d.pixelsToDesign({x * kx, y * ky});
}

void Backend::handleTouchEvent(Director& d, const SDL_Event& e) {
    const SDL_TouchFingerEvent& f = e.tfinger;
    // Touches that SDL makes up from the mouse: the mouse is read as the mouse.
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    const bool mine = finger_ && finger_->device == static_cast<long long>(f.touchId) &&
                      finger_->id == static_cast<long long>(f.fingerId);
    // Finger positions are fractions of the window, so they map onto the drawable directly.
    const Size out = drawableSize();
    const Vec2 at = d.pixelsToDesign({f.x * out.width, f.y * out.height});
    switch (e.type) {
        case SDL_FINGERDOWN:
            if (finger_ || d.isTouchActive()) return;  // one touch at a time
            finger_ = Finger{static_cast<long long>(f.touchId), static_cast<long long>(f.fingerId)};
            d.injectTouchBegan(at);
            break;
        case SDL_FINGERMOTION:
            if (mine) d.injectTouchMoved(at);
            break;
        case SDL_FINGERUP:
            if (!mine) return;
            finger_.reset();
            d.injectTouchEnded(at);
            break;
        default:
            break;
    }
}

void Backend::applyEffects(Director& d, unsigned effects) {
    using E = sdl::EventEffect;
    if ((effects & E::kCancelTouch) ||
        ((effects & E::kCancelFingerTouch) && finger_ && d.isTouchActive())) {
        if (d.isTouchActive()) {
            d.cancelTouch();
            if (!finger_) {
                pressLost_ = true;
                hoverSeen_ = false;
            }
        }
        finger_.reset();
    }
    if (effects & E::kLowMemory) {
        sdl::dropIdleCaches();
        logLine("engine: memory is low, idle pictures and texts dropped");
        eventDispatcher().dispatchCustomEvent(app_events::kLowMemory);
    }
    if ((effects & E::kBackground) && !background_) {
        background_ = true;
        eventDispatcher().dispatchCustomEvent(app_events::kBackground);
    }
    if ((effects & E::kForeground) && background_) {
        background_ = false;
        eventDispatcher().dispatchCustomEvent(app_events::kForeground);
    }
    if (effects & E::kTerminate) {
        eventDispatcher().dispatchCustomEvent(app_events::kTerminating);
        d.end();
    }
    if (effects & E::kRebuildTextures) {
        // The renderer's copies are gone with its device: every picture and text is uploaded
        // again from its own source (file or string) as the next frame draws it.
        sdl::releaseGpuTextures();
        logLine("engine: render device reset, textures rebuilt from their sources");
    }
    if (effects & E::kRelayout) d.setOutputSize(drawableSize());
    if (effects & E::kRememberPlacement) rememberPlacement();
    // The pointer left the window: nothing is under it any more.
    if (effects & E::kPointerLeft) d.injectHover({-1e6f, -1e6f});
    if (effects & E::kRedraw) d.requestRedraw();
}

void Backend::pollEvents(Director& d) {
    if (mode_ != BackendMode::Window) return;
    SDL_Event e;
    auto at = [&](int x, int y) {
        return windowToDesign(d, static_cast<float>(x), static_cast<float>(y));
    };
    while (SDL_PollEvent(&e)) {
        if (const unsigned effects = sdl::effectsOf(e)) {
            applyEffects(d, effects);
            continue;
        }
        switch (e.type) {
            case SDL_QUIT:
                d.end();
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                handleTouchEvent(d, e);
                break;
            case SDL_MOUSEBUTTONDOWN:
                // A finger's touch comes as a finger event too; the mouse copy is not a second.
                if (e.button.which == SDL_TOUCH_MOUSEID || finger_) break;
                // The right button while dragging calls the drag off.
                if (e.button.button == SDL_BUTTON_RIGHT && d.isTouchActive()) d.cancelTouch(true);
                if (e.button.button == SDL_BUTTON_LEFT) {
                    pressLost_ = false;
                    // A press while a touch is still open means its release never came.
                    if (d.isTouchActive()) d.cancelTouch();
                    d.injectTouchBegan(at(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || finger_) break;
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
                } else if (!d.isTouchActive()) {
                    d.injectHover(at(e.motion.x, e.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || finger_) break;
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
                switch (sdl::shortcutOf(e.key)) {
                    case sdl::Shortcut::ToggleFullscreen:
                        eventDispatcher().dispatchCustomEvent(app_events::kToggleFullscreen);
                        continue;
                    case sdl::Shortcut::Quit:
                        // The same way out as closing the window: the program saves as it goes.
                        d.end();
                        continue;
                    case sdl::Shortcut::None:
                        break;
                }
                // Presses reach the screens only while no text box takes the typing.
                // Tab still moves between a form's fields.
                if (!sdl::textBoxKeyDown(d, e.key) &&
                    (!d.textFocus() || e.key.keysym.sym == SDLK_TAB))
                    d.injectKeyPressed(sdl::keyCodeOf(e.key.keysym));
                break;
            case SDL_KEYUP: {
                SDL_Keycode k = e.key.keysym.sym;
                // While a text box has focus keys are typing; only the back key (escape, or
                // the system back) still reaches the screens, as on a phone's keyboard, and Tab.
                if (d.textFocus() && k != SDLK_ESCAPE && k != SDLK_AC_BACK && k != SDLK_TAB) break;
                d.injectKeyReleased(sdl::keyCodeOf(e.key.keysym));
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace engine
