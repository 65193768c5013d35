// What the phone's system and the window tell the game, pushed into SDL's real event queue of a
// window (dummy video driver): fingers through the letterbox, the app's lifecycle, low memory,
// a lost render device, and the window's shortcuts, each reaching the game as the engine's own
// touches and events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app_events.h"
#include "engine/director.h"
#include "engine/events.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "scene_support.h"

using namespace engine;

namespace {

// A 400 x 400 window showing a 200 x 400 design: bars of 100 px left and right.
class WindowEventsTest : public ::testing::Test {
protected:
    // Starts a window in place of whatever backend was running, then records touches and app
    // events in one log, so that a test can check their order across both kinds. If no window can
    // be opened the test is skipped; GoogleTest still calls TearDown, which then finds no
    // listeners to remove.
    void SetUp() override {
        auto& d = director();
        d.shutdown();
        BackendOptions o;
        o.mode = BackendMode::Window;
        o.frameSize = {400, 400};
        if (!d.startBackend(o)) GTEST_SKIP() << "no window under this video driver";
        // The height fits at scale 1, so the 200-unit width leaves (400 - 200) / 2 = 100 pixels on
        // each side.
        d.setDesignSize({200, 400});
        d.setOutputSize({400, 400});
        d.setFrameInterval(0.001f);
        files().setSearchPaths({tmp.path().string()});
        scene = std::make_shared<Scene>();
        auto touches = std::make_shared<TouchListener>();
        // Returning true claims the touch, so that its later phases come to the callbacks below.
        touches->onBegan = [this](const Touch& t) {
            log.push_back("began " + at(t.location));
            return true;
        };
        touches->onMoved = [this](const Touch& t) { log.push_back("moved " + at(t.location)); };
        touches->onEnded = [this](const Touch& t) { log.push_back("ended " + at(t.location)); };
        touches->onCancelled = [this](const Touch&) { log.push_back("cancelled"); };
        scene->addTouchListener(touches);
        d.runScene(scene);
        // The ids are kept because these callbacks capture the fixture; TearDown must remove them
        // before the fixture goes away.
        for (const char* name :
             {app_events::kBackground, app_events::kForeground, app_events::kLowMemory,
              app_events::kTerminating, app_events::kToggleFullscreen})
            listeners.push_back(eventDispatcher().addCustomListener(
                name, [this](const CustomEvent& e) { log.push_back(e.name); }));
        // One pass lets the new window settle; flushing the queue and clearing the log then drop
        // what opening it produced, so a test sees only the events it pushes.
        d.run(1);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        log.clear();
    }
    // Also called by hand in the middle of a test. Clearing the list keeps a second call from
    // removing the same ids again.
    void TearDown() override {
        for (auto id : listeners) eventDispatcher().removeListener(id);
        listeners.clear();
        director().shutdown();
    }

    // Rounds to whole units, so small floating-point errors in the mapping do not upset the
    // comparison of log lines.
    static std::string at(Vec2 p) {
        char text[32];
        std::snprintf(text, sizeof text, "%.0f,%.0f", p.x, p.y);
        return text;
    }
    // Pushes the events and lets the loop read them.
    void push(std::vector<SDL_Event> events) {
        // SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it. A
        // failed ASSERT leaves push() before the loop runs, but the calling test goes on. The
        // whole list is queued first, so the single run below meets the events together and in
        // order.
        for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        director().run(1);
    }

    // A member rather than part of SetUp, so the folder outlives a TearDown and SetUp made within
    // one test.
    test_support::TempDir tmp;
    std::shared_ptr<Scene> scene;
    std::vector<std::string> log;
    std::vector<EventDispatcher::ListenerId> listeners;
};

// SDL gives finger positions as fractions of the window, 0 to 1, with y growing downwards. The
// default device is an ordinary one; passing SDL_MOUSE_TOUCHID instead marks a touch that SDL made
// from the mouse.
SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 1, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The mouse copy SDL makes of a finger.
SDL_Event touchMouse(Uint32 type, int x, int y) {
    // Positions here are window pixels, unlike the fractions in finger(): the copy of a finger at
    // 0.5, 0.25 is at 200, 100.
    SDL_Event e{};
    e.type = type;
    // Motion and button events use different members of the SDL_Event union, so the marker
    // SDL_TOUCH_MOUSEID has to be written into the member that matches the type.
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = SDL_TOUCH_MOUSEID;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.which = SDL_TOUCH_MOUSEID;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Window changes share the type SDL_WINDOWEVENT; which change it was is in the inner event field.
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// For events whose type says everything, such as the app lifecycle and the render resets.
SDL_Event ofType(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Fills only the key symbol and the modifiers; the scancode stays zero, so these tests reach
// shortcuts through the symbol.
SDL_Event keyDown(SDL_Keycode k, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    return e;
}

// The expected lines are the complete log in order, so an extra event fails a case just as a
// missing one does.
struct FingerCase {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<std::string> expected;
};

TEST_F(WindowEventsTest, FingersBecomeTheOneTouchThroughTheLetterbox) {
    // In the first case, x 0.25 is pixel 100, less the 100-pixel bar gives 0; y 0.75 is pixel 300
    // from the top, and the design counts from the bottom, so 400 - 300 = 100. In the second,
    // finger 2 is refused while finger 1 is down, then accepted as a new touch once it has lifted.
    // After a cancel, the same finger's later motion and lift must log nothing.
    const FingerCase cases[] = {
        {"down, move, up in fractions of the window, mapped past the bars",
         {finger(SDL_FINGERDOWN, 0.25f, 0.75f), finger(SDL_FINGERMOTION, 0.5f, 0.5f),
          finger(SDL_FINGERUP, 0.75f, 0.25f)},
         {"began 0,100", "moved 100,200", "ended 200,300"}},
        {"a second finger is ignored until the first lifts",
         {finger(SDL_FINGERDOWN, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 0.3f, 0.3f, 2),
          finger(SDL_FINGERMOTION, 0.3f, 0.2f, 2), finger(SDL_FINGERUP, 0.3f, 0.2f, 2),
          finger(SDL_FINGERUP, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 0.25f, 0.5f, 2),
          finger(SDL_FINGERUP, 0.25f, 0.5f, 2)},
         {"began 100,200", "ended 100,300", "began 0,200", "ended 0,200"}},
        {"the mouse copies of a finger are not a second touch",
         {finger(SDL_FINGERDOWN, 0.5f, 0.5f), touchMouse(SDL_MOUSEBUTTONDOWN, 200, 200),
          finger(SDL_FINGERMOTION, 0.5f, 0.25f), touchMouse(SDL_MOUSEMOTION, 200, 100),
          finger(SDL_FINGERUP, 0.5f, 0.25f), touchMouse(SDL_MOUSEBUTTONUP, 200, 100)},
         {"began 100,200", "moved 100,300", "ended 100,300"}},
        {"the window losing the focus under the finger cancels the touch",
         {finger(SDL_FINGERDOWN, 0.5f, 0.5f), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
          finger(SDL_FINGERMOTION, 0.5f, 0.25f), finger(SDL_FINGERUP, 0.5f, 0.25f)},
         {"began 100,200", "cancelled"}},
        {"the app leaving the screen cancels the touch, then goes to the background",
         {finger(SDL_FINGERDOWN, 0.5f, 0.5f), ofType(SDL_APP_WILLENTERBACKGROUND),
          finger(SDL_FINGERUP, 0.5f, 0.25f), ofType(SDL_APP_DIDENTERFOREGROUND),
          finger(SDL_FINGERDOWN, 0.5f, 0.5f), finger(SDL_FINGERUP, 0.5f, 0.5f)},
         {"began 100,200", "cancelled", app_events::kBackground, app_events::kForeground,
          "began 100,200", "ended 100,200"}},
        {"touches SDL makes up from the mouse are not read as fingers",
         {finger(SDL_FINGERDOWN, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID)},
         {}},
    };
    for (const FingerCase& c : cases) {
        // One window serves these cases in turn, so each must finish its touch. A touch left
        // active would block the first finger of the next case, which is why isTouchActive() is
        // checked at the end.
        log.clear();
        push(c.events);
        EXPECT_EQ(log, c.expected) << c.what;
        EXPECT_FALSE(director().isTouchActive()) << c.what;
    }
}

TEST_F(WindowEventsTest, LifecycleAndShortcutsReachTheGameOncePerChange) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<std::string> expected;
        // Whether the director must be ending once the events are read. It is checked apart from
        // the log because Ctrl+Q ends the loop without logging an event.
        bool ends;
    };
    // Minimising sends two window events and restoring two more, yet each pair must log one
    // change; the app's own will and did events pair up the same way. When the system ends the
    // app, the background event must come before the terminating one.
    const Case cases[] = {
        {"minimise and restore, each once",
         {windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_HIDDEN),
          windowEvent(SDL_WINDOWEVENT_RESTORED), windowEvent(SDL_WINDOWEVENT_SHOWN)},
         {app_events::kBackground, app_events::kForeground},
         false},
        {"a focus change is not the background",
         {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {},
         false},
        {"the app's own lifecycle",
         {ofType(SDL_APP_WILLENTERBACKGROUND), ofType(SDL_APP_DIDENTERBACKGROUND),
          ofType(SDL_APP_WILLENTERFOREGROUND), ofType(SDL_APP_DIDENTERFOREGROUND)},
         {app_events::kBackground, app_events::kForeground},
         false},
        {"F11", {keyDown(SDLK_F11)}, {app_events::kToggleFullscreen}, false},
        {"Q alone is only a key", {keyDown(SDLK_q)}, {}, false},
        {"low memory", {ofType(SDL_APP_LOWMEMORY)}, {app_events::kLowMemory}, false},
        {"Ctrl+Q ends the loop", {keyDown(SDLK_q, KMOD_LCTRL)}, {}, true},
        {"the system ends the app: saved first",
         {ofType(SDL_APP_TERMINATING)},
         {app_events::kBackground, app_events::kTerminating},
         true},
    };
    for (const Case& c : cases) {
        // The framework has already run SetUp once and will run TearDown once more at the end, so
        // both have to bear being repeated.
        TearDown();
        SetUp();  // a fresh window each time: an ending loop stays ended
        push(c.events);
        EXPECT_EQ(log, c.expected) << c.what;
        EXPECT_EQ(director().isEnding(), c.ends) << c.what;
    }
}

TEST_F(WindowEventsTest, LowMemoryEmptiesTheIdleCaches) {
    scene_test::writeSolidPng((tmp.path() / "idle.png").string(), 64, 64, {255, 0, 0, 255});
    scene_test::writeSolidPng((tmp.path() / "shown.png").string(), 8, 8, {0, 255, 0, 255});
    // The returned texture is dropped at once, which leaves the cache as its only holder and makes
    // it idle.
    ASSERT_NE(loadTexture("idle.png"), nullptr);  // nothing holds it any more
    // This one stays held by a sprite in the scene, so emptying the idle pictures must pass it by.
    auto shown = Sprite::fromFile("shown.png");
    scene->addChild(shown);
    scene->addChild(Label::make(scene_test::kFont, 20, "low"));
    // The frame has to be drawn before the figures are read, so that the label's text is in the
    // cache too.
    director().requestRedraw();
    director().run(1);
    const PictureCacheStats before = pictureCacheStats();
    // These checks make sure there is something to empty; without them the zero below could pass
    // on a cache that was never filled. The two pictures are idle.png and shown.png.
    ASSERT_GT(before.idlePictureBytes, 0u);
    ASSERT_GT(before.texts, 0u);
    ASSERT_EQ(before.pictures, 2u);
    push({ofType(SDL_APP_LOWMEMORY)});
    const PictureCacheStats after = pictureCacheStats();
    EXPECT_EQ(after.idlePictureBytes, 0u);
    EXPECT_EQ(after.pictures, 1u) << "the picture on screen stays";
    EXPECT_EQ(log, std::vector<std::string>{app_events::kLowMemory});
}

// A phone loses every texture with its surface. After the reset events the engine uploads each
// picture and text again from its source, and the next frame shows what the last one did.
TEST_F(WindowEventsTest, ARenderDeviceResetRebuildsEveryTextureFromItsSource) {
    // The red and green values rise by 6 per pixel, reaching 39 x 6 = 234 and so staying within a
    // byte. Each pixel has its own colour, so a shifted or flipped upload would show up, which a
    // solid picture would hide.
    scene_test::writePng((tmp.path() / "stripes.png").string(), 40, 40, [](int x, int y) {
        return SDL_Color{static_cast<Uint8>(x * 6), static_cast<Uint8>(y * 6), 90, 255};
    });
    auto sprite = Sprite::fromFile("stripes.png");
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(20, 200);
    scene->addChild(sprite);
    auto label = Label::make(scene_test::kFont, 30, "Reset");
    label->setPosition(100, 100);
    scene->addChild(label);
    director().requestRedraw();
    director().run(1);
    // Samples every seventh pixel between the bars, x from 100 up to 300, which gives 58 rows of
    // 29 points: enough to cross the sprite and the label without reading the whole window.
    auto frame = [] {
        std::vector<Color4> pixels;
        for (int y = 0; y < 400; y += 7)
            for (int x = 100; x < 300; x += 7) pixels.push_back(*director().readPixel(x, y));
        return pixels;
    };
    const auto before = frame();
    const std::size_t copies = pictureCacheStats().rendererCopies;
    // At least one copy for the picture and one for the text, so that the drop to zero in the hook
    // means something.
    ASSERT_GE(copies, 2u);
    SDL_Event reset = ofType(SDL_RENDER_DEVICE_RESET);
    SDL_Event targets = ofType(SDL_RENDER_TARGETS_RESET);
    // Queued directly and not through push(), which would run the loop before the hook below is in
    // place.
    ASSERT_EQ(SDL_PushEvent(&targets), 1);
    ASSERT_EQ(SDL_PushEvent(&reset), 1);
    director().setFrameHook([&](float) {
        // Between the events and the next frame's drawing: nothing of the lost device is kept.
        EXPECT_EQ(pictureCacheStats().rendererCopies, 0u);
    });
    director().run(1);
    // Removed before further frames can run, since its check for zero copies holds only between
    // the reset and the redraw.
    director().setFrameHook(nullptr);
    // The same number as before: the copies were made again, with none missing and none doubled.
    EXPECT_EQ(pictureCacheStats().rendererCopies, copies);
    const auto after = frame();
    ASSERT_EQ(after.size(), before.size());
    // Counting the differences gives one number on failure instead of a message for each pixel.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!(after[i] == before[i])) ++differing;
    EXPECT_EQ(differing, 0u);
}

}  // namespace
