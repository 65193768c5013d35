// A small scene drawn by the software renderer on a memory surface (dummy video driver), saved
// as PNG and checked by decoded pixels at sample points with a tolerance.
#include <cstdlib>

#include "engine/draw_node.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "log_capture.h"
#include "scene_support.h"

using namespace engine;

namespace {

struct Pixels {
    SDL_Surface* s = nullptr;
    explicit Pixels(const std::string& path) {
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (raw) s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
    }
    ~Pixels() { SDL_FreeSurface(s); }
    Color4 at(int x, int y) const {
        auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

::testing::AssertionResult near(Color4 got, Color4 want, int tol = 6) {
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol &&
        std::abs(got.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") want ("
           << int(want.r) << "," << int(want.g) << "," << int(want.b) << ")";
}

class OffscreenTest : public scene_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // 200 x 200 px frame, 100 x 100 design units, pictures at content scale 2.
        reset(BackendMode::Offscreen, {200, 200}, {100, 100}, 2);
    }
};

TEST_F(OffscreenTest, ColourLayerSpriteTintOpacityDrawingAndLabelLandWhereTheyShould) {
    ASSERT_EQ(director().mode(), BackendMode::Offscreen);
    scene_test::writeSolidPng(tmp / "blue.png", 40, 40, {0, 0, 255, 255});
    scene_test::writeSolidPng(tmp / "white.png", 40, 40, {255, 255, 255, 255});

    auto scene = std::make_shared<Scene>();
    scene->addChild(std::make_shared<ColorLayer>(Color4{255, 0, 0, 255}));
    auto hidden = Sprite::fromFile("blue.png");  // below the layer: covered by it
    hidden->setPosition(40, 85);
    scene->addChild(hidden, -1);
    auto blue = Sprite::fromFile("blue.png");  // 20 x 20 units around (25, 25)
    blue->setPosition(25, 25);
    scene->addChild(blue, 1);
    auto tinted = Sprite::fromFile("white.png");
    tinted->setColor({0, 255, 0});
    tinted->setOpacity(128);
    tinted->setPosition(75, 25);
    scene->addChild(tinted, 1);
    auto big = Sprite::fromFile("blue.png");
    big->setScale(0.5f);  // 10 x 10 units around (25, 60)
    big->setPosition(25, 60);
    scene->addChild(big, 1);
    auto shapes = std::make_shared<DrawNode>();
    shapes->drawSolidRect({0, 0}, {10, 10}, {255, 255, 0, 255});
    shapes->drawLine({0, 95}, {100, 95}, 2, {255, 255, 255, 255});
    scene->addChild(shapes, 2);
    auto label = Label::make(scene_test::kFont, 16, "HI");
    label->setPosition(70, 70);
    scene->addChild(label, 3);
    director().runScene(scene);
    frames(1);

    std::string png = tmp / "shot.png";
    ASSERT_TRUE(director().saveScreenshot(png));
    Pixels px(png);
    ASSERT_NE(px.s, nullptr);
    EXPECT_EQ(px.s->w, 200);
    EXPECT_EQ(px.s->h, 200);
    // Frame pixels: x = 2 * design x, y from the top = 200 - 2 * design y.
    EXPECT_TRUE(near(px.at(100, 100), {255, 0, 0, 255}));       // background
    EXPECT_TRUE(near(px.at(50, 150), {0, 0, 255, 255}));        // blue sprite centre
    EXPECT_TRUE(near(px.at(32, 132), {0, 0, 255, 255}));        // just inside its corner
    EXPECT_TRUE(near(px.at(26, 150), {255, 0, 0, 255}));        // just outside it
    EXPECT_TRUE(near(px.at(150, 150), {127, 128, 0, 255}, 8));  // green tint, half opacity
    EXPECT_TRUE(near(px.at(80, 30), {255, 0, 0, 255}));         // covered sprite stays covered
    EXPECT_TRUE(near(px.at(50, 80), {0, 0, 255, 255}));         // scaled sprite inside
    EXPECT_TRUE(near(px.at(50, 66), {255, 0, 0, 255}));         // and just outside its half size
    EXPECT_TRUE(near(px.at(10, 190), {255, 255, 0, 255}));      // drawn rectangle
    EXPECT_TRUE(near(px.at(100, 10), {255, 255, 255, 255}));    // drawn line at y = 95

    // The white text shows over the red background somewhere inside the label's box.
    Rect box = label->boundingBox();
    int bright = 0;
    for (int y = static_cast<int>(200 - 2 * box.maxY()); y < 200 - 2 * box.minY(); ++y)
        for (int x = static_cast<int>(2 * box.minX()); x < 2 * box.maxX(); ++x)
            if (px.at(x, y).g > 200) ++bright;
    EXPECT_GT(bright, 10);

    auto sample = director().readPixel(50, 150);
    ASSERT_TRUE(sample.has_value());
    EXPECT_TRUE(near(*sample, {0, 0, 255, 255}));
}

TEST_F(OffscreenTest, FadeThroughBlackDarkensTheFrameHalfway) {
    auto a = std::make_shared<Scene>();
    a->addChild(std::make_shared<ColorLayer>(Color4{255, 255, 255, 255}));
    director().runScene(a);
    frames(1);
    EXPECT_TRUE(near(*director().readPixel(100, 100), {255, 255, 255, 255}));
    auto b = std::make_shared<Scene>();
    b->addChild(std::make_shared<ColorLayer>(Color4{0, 0, 255, 255}));
    director().replaceScene(b, 1.0f);
    frames(15);  // a quarter: white half covered by black
    EXPECT_TRUE(near(*director().readPixel(100, 100), {128, 128, 128, 255}, 10));
    frames(15);  // half: all black
    EXPECT_TRUE(near(*director().readPixel(100, 100), {0, 0, 0, 255}, 10));
    frames(30);
    EXPECT_TRUE(near(*director().readPixel(100, 100), {0, 0, 255, 255}));
}

TEST_F(OffscreenTest, NullModeDrawsNothingButKeepsPictureSizes) {
    reset(BackendMode::Null, {200, 200}, {100, 100}, 2);
    scene_test::writeSolidPng(tmp / "blue.png", 40, 40, {0, 0, 255, 255});
    auto scene = std::make_shared<Scene>();
    auto s = Sprite::fromFile("blue.png");
    scene->addChild(s);
    director().runScene(scene);
    frames(1);
    EXPECT_EQ(s->contentSize(), (Size{20, 20}));
    EXPECT_EQ(director().lastFrameQuads(), 1u);
    test_support::LogCapture logs;
    EXPECT_FALSE(director().saveScreenshot(tmp / "none.png"));
    EXPECT_FALSE(director().readPixel(0, 0).has_value());
}

}  // namespace
