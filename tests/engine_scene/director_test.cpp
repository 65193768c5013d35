// Scene changes (replace with a fade, push, pop), the order of their enter/exit hooks, the
// stopped loop, and the mapping of the design resolution onto the frame.
#include <SDL.h>

#include "engine/input.h"
#include "engine/scene.h"
#include "engine/widgets.h"
#include "scene_support.h"

using namespace engine;

namespace {

struct LoggedScene : Scene {
    LoggedScene(std::string n, std::vector<std::string>& log) : log_(log) { setName(n); }
    void onEnter() override { log_.push_back("enter " + name()); }
    void onExit() override { log_.push_back("exit " + name()); }
    std::vector<std::string>& log_;
};

class DirectorTest : public scene_test::SceneTest {
protected:
    std::shared_ptr<LoggedScene> make(const std::string& n) {
        return std::make_shared<LoggedScene>(n, log);
    }
    std::vector<std::string> log;
    using Log = std::vector<std::string>;
};

TEST_F(DirectorTest, ReplaceWithFadeSwapsAtHalfTimeAndIgnoresTouchesMeanwhile) {
    auto a = make("a");
    auto b = make("b");
    director().runScene(a);
    int touches = 0;
    auto l = std::make_shared<TouchListener>();
    l->onBegan = [&](const Touch&) { return ++touches, true; };
    b->addTouchListener(l);
    std::weak_ptr<Scene> weakA = a;
    director().replaceScene(b, 0.5f, kBlack3);
    a.reset();
    frames(14);
    EXPECT_EQ(director().runningScene()->name(), "a");
    EXPECT_TRUE(director().isInTransition());
    frames(1);  // 0.25 s
    EXPECT_EQ(director().runningScene(), b);
    EXPECT_EQ(log, (Log{"enter a", "exit a", "enter b"}));
    EXPECT_TRUE(weakA.expired());
    director().injectTap({1, 1});
    EXPECT_EQ(touches, 0);
    frames(15);
    EXPECT_FALSE(director().isInTransition());
    director().injectTap({1, 1});
    EXPECT_EQ(touches, 1);
}

TEST_F(DirectorTest, ReplaceTakesEffectAtTheNextFrame) {
    director().runScene(make("a"));
    director().replaceScene(make("b"));
    EXPECT_EQ(director().runningScene()->name(), "a");
    frames(1);
    EXPECT_EQ(director().runningScene()->name(), "b");
    EXPECT_EQ(director().sceneStackDepth(), 1u);
}

TEST_F(DirectorTest, PushCoversAndPopReturnsToTheSceneBelow) {
    auto menu = make("menu");
    director().runScene(menu);
    int ticks = 0;
    menu->schedule(
        "t", [&](float) { ++ticks; }, 0);
    director().pushScene(make("stats"));
    frames(1);
    EXPECT_EQ(director().runningScene()->name(), "stats");
    EXPECT_EQ(director().sceneStackDepth(), 2u);
    int before = ticks;
    frames(5);
    EXPECT_EQ(ticks, before);  // the covered scene stands still
    director().popScene();
    frames(1);
    EXPECT_EQ(director().runningScene(), menu);
    EXPECT_EQ(log, (Log{"enter menu", "exit menu", "enter stats", "exit stats", "enter menu"}));
    frames(2);
    EXPECT_GT(ticks, before);
    // Popping the last scene leaves nothing to show: the program ends.
    director().popScene();
    frames(1);
    EXPECT_TRUE(director().isEnding());
}

TEST_F(DirectorTest, AStoppedLoopRunsNoTimersUntilRestarted) {
    auto s = make("s");
    director().runScene(s);
    int ticks = 0;
    s->schedule(
        "t", [&](float) { ++ticks; }, 0);
    director().stopLoop();
    frames(10);
    EXPECT_EQ(ticks, 0);
    director().startLoop();
    frames(10);
    EXPECT_EQ(ticks, 10);
}

TEST_F(DirectorTest, DesignSizeFitsTheFrameExactly) {
    director().setFrameSize({1080, 1920});
    director().setDesignSize({640, 1137.7778f});
    Vec2 px = director().designToPixels({320, 0});
    EXPECT_FLOAT_EQ(px.x, 540);
    EXPECT_FLOAT_EQ(px.y, 1920);
    Vec2 d = director().pixelsToDesign({1080, 0});
    EXPECT_FLOAT_EQ(d.x, 640);
    EXPECT_NEAR(d.y, 1137.7778f, 1e-3);
    EXPECT_EQ(director().designSize(), (Size{640, 1137.7778f}));
    EXPECT_EQ(director().visibleOrigin(), (Vec2{0, 0}));
    auto layer = std::make_shared<Layer>();
    EXPECT_EQ(layer->contentSize(), director().designSize());
}

// Outputs of another shape show the design area whole, evenly scaled and centred, with bars on
// the sides left over; touches map back through the same fit.
TEST_F(DirectorTest, OtherOutputShapesLetterboxTheDesignAndMapTouchesBack) {
    struct Case {
        Size output;
        Rect area;  // x, y of the top-left corner, width, height in output pixels
    };
    const Case cases[] = {
        {{1280, 720}, {437, 0, 405, 720}},  // landscape: bars left and right
        {{405, 1000}, {0, 140, 405, 720}},  // tall: bars above and below
        {{810, 1440}, {0, 0, 810, 1440}},   // the same shape: exact fit
    };
    director().setDesignSize({640, 1137.7778f});
    for (const Case& c : cases) {
        director().setFrameSize(c.output);
        const Rect area = director().designArea();
        EXPECT_NEAR(area.origin.x, c.area.origin.x, 1) << c.output.width;
        EXPECT_NEAR(area.origin.y, c.area.origin.y, 1) << c.output.width;
        EXPECT_NEAR(area.size.width, c.area.size.width, 1) << c.output.width;
        EXPECT_NEAR(area.size.height, c.area.size.height, 1) << c.output.width;
        // The design's corners land on the area's, and a pixel maps back to where it came from.
        const Vec2 bottomLeft = director().designToPixels({0, 0});
        EXPECT_NEAR(bottomLeft.x, area.origin.x, 0.01f);
        EXPECT_NEAR(bottomLeft.y, area.origin.y + area.size.height, 0.01f);
        const Vec2 cell = director().pixelsToDesign(director().designToPixels({123, 456}));
        EXPECT_NEAR(cell.x, 123, 1e-3f);
        EXPECT_NEAR(cell.y, 456, 1e-3f);
    }
}

}  // namespace

namespace {

// A 320 x 568 window; false where the video driver cannot make one.
bool startWindow() {
    director().shutdown();
    BackendOptions o;
    o.mode = BackendMode::Window;
    o.frameSize = {320, 568};
    return director().startBackend(o);
}

// The window mode runs too under the dummy video driver (no display): the loop runs a fixed
// number of frames, and end() stops it early.
TEST(WindowModeTest, RunsItsLoopForAFixedNumberOfFramesAndStopsOnEnd) {
    auto& d = director();
    if (!startWindow()) GTEST_SKIP() << "no window under this video driver";
    EXPECT_EQ(d.mode(), BackendMode::Window);
    EXPECT_EQ(d.frameSize(), (Size{320, 568}));
    d.setDesignSize({640, 1136});
    auto s = std::make_shared<Scene>();
    int ticks = 0;
    d.runScene(s);
    s->schedule(
        "t",
        [&](float) {
            if (++ticks == 5) director().end();
        },
        0);
    d.setFrameInterval(0.001f);
    d.run(3);
    EXPECT_EQ(ticks, 3);
    d.run(100);
    EXPECT_EQ(ticks, 5);
    EXPECT_TRUE(d.isEnding());
    d.shutdown();
}

// On a phone the keyboard types into the focused box; only the back key reaches the screens.
// The window must behave the same, or a screen that closes on any key closes while typing.
TEST(WindowModeTest, KeysTypeIntoAFocusedBoxAndOnlyBackReachesTheScreens) {
    auto& d = director();
    if (!startWindow()) GTEST_SKIP() << "no window under this video driver";
    d.setDesignSize({640, 1136});
    auto s = std::make_shared<Scene>();
    std::vector<int> released;
    auto keys = std::make_shared<KeyListener>();
    keys->onReleased = [&](int code) {
        released.push_back(code);
        return true;
    };
    s->addKeyListener(keys);
    auto box = std::make_shared<TextBox>(Size{300, 60}, scene_test::kFont, 24, "e-mail");
    s->addChild(box);
    d.runScene(s);
    d.setFrameInterval(0.001f);
    d.run(1);
    auto release = [&](SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
        d.run(1);
    };
    box->focus();
    release(SDLK_a);
    release(SDLK_RETURN);
    release(SDLK_BACKSPACE);
    EXPECT_TRUE(released.empty());
    release(SDLK_ESCAPE);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0], keys::kBack);
    box->unfocus();
    release(SDLK_a);
    EXPECT_EQ(released.size(), 2u);
    d.shutdown();
}

// The window's keys as the screens hear them: Tab and Shift+Tab apart, F1, '?' as Shift+/, M;
// Tab still reaches the screens while a text box types; the right button calls a touch off.
TEST(WindowModeTest, WindowKeysReachTheScreensAsTheirCodesAndTheRightButtonCallsATouchOff) {
    auto& d = director();
    if (!startWindow()) GTEST_SKIP() << "no window under this video driver";
    d.setDesignSize({640, 1136});
    auto s = std::make_shared<Scene>();
    std::vector<int> pressed;
    auto keys = std::make_shared<KeyListener>();
    keys->onPressed = [&](int code) {
        pressed.push_back(code);
        return true;
    };
    s->addKeyListener(keys);
    bool calledOff = false;
    auto touch = std::make_shared<TouchListener>();
    touch->onBegan = [](const Touch&) { return true; };
    touch->onCancelled = [&](const Touch& t) { calledOff = t.calledOff; };
    s->addTouchListener(touch);
    auto box = std::make_shared<TextBox>(Size{300, 60}, scene_test::kFont, 24, "e-mail");
    s->addChild(box);
    d.runScene(s);
    d.setFrameInterval(0.001f);
    d.run(1);
    auto down = [&](SDL_Keycode key, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        d.run(1);
    };
    down(SDLK_TAB, KMOD_NONE);
    down(SDLK_TAB, KMOD_LSHIFT);
    down(SDLK_F1, KMOD_NONE);
    down(SDLK_SLASH, KMOD_RSHIFT);
    down(SDLK_SLASH, KMOD_NONE);
    down(SDLK_m, KMOD_NONE);
    EXPECT_EQ(pressed, (std::vector<int>{keys::kTab, keys::kBackTab, keys::kF1, keys::kQuestion,
                                         keys::kOther, keys::kM}));
    pressed.clear();
    box->focus();
    down(SDLK_m, KMOD_NONE);  // typing
    down(SDLK_TAB, KMOD_NONE);
    EXPECT_EQ(pressed, std::vector<int>{keys::kTab});
    box->unfocus();

    auto button = [&](Uint32 type, Uint8 which) {
        SDL_Event e{};
        e.type = type;
        e.button.button = which;
        e.button.x = 10;
        e.button.y = 10;
        SDL_PushEvent(&e);
        d.run(1);
    };
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    ASSERT_TRUE(d.isTouchActive());
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
    EXPECT_FALSE(d.isTouchActive());
    EXPECT_TRUE(calledOff);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);  // the release of a called-off touch: nothing
    EXPECT_FALSE(d.isTouchActive());
    d.shutdown();
}

}  // namespace
