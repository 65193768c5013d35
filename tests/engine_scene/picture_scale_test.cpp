// Pictures held at the scale a window shows them: a 405 x 720 frame drawn from reduced pictures
// looks like the one drawn from the full artwork, layout and frame rectangles stay in the
// artwork's pixels, and what is held is bounded by the scale and read again when it grows.
#include <cmath>
#include <cstdlib>

#include "engine/sprite.h"
#include "engine/texture.h"
#include "scene_support.h"

using namespace engine;
using scene_test::atlasPlist;
using scene_test::writePng;

namespace {

// The window the game opens by default, its design size and the artwork's content scale.
constexpr Size kWindow{405, 720};
constexpr Size kDesign{640, 1136};
constexpr float kContentScale = 2;

class PictureScaleTest : public scene_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        reset(BackendMode::Offscreen, kWindow, kDesign, kContentScale);
        writeArtwork();
    }
    void TearDown() override {
        setPictureScale(1);
        SceneTest::TearDown();
    }

    // A background at the artwork's full size (smooth shading with hard-edged discs) and an
    // atlas whose frames start at odd pixels, holding pieces with soft transparent edges.
    void writeArtwork() {
        writePng((tmp / "background.png").string(), 1280, 2272, [](int x, int y) {
            const int dx = x % 320 - 160, dy = y % 320 - 160;
            if (dx * dx + dy * dy < 90 * 90) return SDL_Color{240, 200, 40, 255};
            return SDL_Color{static_cast<Uint8>(x / 6), static_cast<Uint8>(y / 10), 120, 255};
        });
        writePng((tmp / "atlas.png").string(), 1001, 1001, [](int x, int y) {
            const int cx = x % 250 - 125, cy = y % 250 - 125;
            const double r = std::sqrt(cx * cx + cy * cy);
            const auto a = static_cast<Uint8>(std::clamp(110 - r, 0.0, 1.0) * 255);
            return SDL_Color{static_cast<Uint8>(60 + y % 250 / 2), 90, 200, a};
        });
        scene_test::writeText((tmp / "atlas.plist").string(),
                              atlasPlist("atlas.png", {{"piece_a.png", 1, 1, 249, 249},
                                                       {"piece_b.png", 251, 501, 249, 249},
                                                       {"wide.png", 3, 751, 747, 247}}));
    }

    // The scene every test draws: the background filling the design area, pieces on it.
    void showScene() {
        ASSERT_TRUE(spriteFrames().loadAtlas("atlas.plist"));
        auto scene = std::make_shared<Scene>();
        auto background = Sprite::fromFile("background.png");
        background->setPosition(kDesign.width / 2, kDesign.height / 2);
        scene->addChild(background);
        const struct {
            const char* frame;
            float x, y, scale;
        } pieces[] = {{"piece_a.png", 120, 200, 1},
                      {"piece_b.png", 400, 640, 1.5f},
                      {"wide.png", 320, 950, 0.8f},
                      {"piece_a.png", 517.3f, 311.7f, 0.6f}};
        for (const auto& p : pieces) {
            auto s = Sprite::fromFrame(p.frame);
            s->setPosition(p.x, p.y);
            s->setScale(p.scale);
            scene->addChild(s);
        }
        director().runScene(scene);
        frames(1);
    }

    // The frame as drawn now (RGBA32, caller frees).
    SDL_Surface* frame(const char* name) {
        const std::string path = (tmp / name).string();
        EXPECT_TRUE(director().saveScreenshot(path));
        SDL_Surface* raw = IMG_Load(path.c_str());
        EXPECT_NE(raw, nullptr);
        if (!raw) return nullptr;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        return s;
    }

    // Forgets every picture, so the next scene reads them again at the picture scale.
    static void forgetPictures() {
        director().runScene(std::make_shared<Scene>());
        spriteFrames().clear();
        clearTextureCache();
    }
};

TEST_F(PictureScaleTest, AFrameFromReducedPicturesMatchesTheFullSizeFrame) {
    showScene();
    SDL_Surface* full = frame("full.png");
    ASSERT_NE(full, nullptr);
    const Size backgroundSize = director().runningScene()->children()[0]->contentSize();

    forgetPictures();
    // What a window of this size keeps them at.
    setPictureScale(0.5f);
    showScene();
    EXPECT_EQ(director().runningScene()->children()[0]->contentSize(), backgroundSize);
    SDL_Surface* reduced = frame("reduced.png");
    ASSERT_NE(reduced, nullptr);
    ASSERT_EQ(reduced->w, full->w);
    ASSERT_EQ(reduced->h, full->h);

    // Alike everywhere but along hard edges, where full-size pictures sampled sparsely and
    // averaged ones may land a pixel apart.
    double total = 0;
    int far = 0;
    for (int y = 0; y < full->h; ++y)
        for (int x = 0; x < full->w; ++x) {
            const auto* a = static_cast<const Uint8*>(full->pixels) + y * full->pitch + x * 4;
            const auto* b = static_cast<const Uint8*>(reduced->pixels) + y * reduced->pitch + x * 4;
            int worst = 0;
            for (int k = 0; k < 3; ++k) {
                const int d = std::abs(a[k] - b[k]);
                total += d;
                worst = std::max(worst, d);
            }
            if (worst > 48) ++far;
        }
    const double pixels = static_cast<double>(full->w) * full->h;
    EXPECT_LT(total / (pixels * 3), 2.0);
    EXPECT_LT(far / pixels, 0.01);
    SDL_FreeSurface(full);
    SDL_FreeSurface(reduced);
}

TEST_F(PictureScaleTest, HeldPicturesAreBoundedByTheScaleAndReadAgainWhenItGrows) {
    setPictureScale(0.25f);
    showScene();
    auto background = std::static_pointer_cast<Sprite>(director().runningScene()->children()[0]);
    auto piece = std::static_pointer_cast<Sprite>(director().runningScene()->children()[1]);
    Texture& picture = *background->spriteFrame()->texture;
    Texture& atlas = *piece->spriteFrame()->texture;
    // Sizes and rectangles stay in the artwork's pixels.
    EXPECT_EQ(picture.pixelWidth(), 1280);
    EXPECT_EQ(atlas.pixelWidth(), 1001);
    EXPECT_EQ(piece->spriteFrame()->pixelRect, Rect(1, 1, 249, 249));
    EXPECT_EQ(piece->contentSize(), (Size{124.5f, 124.5f}));
    EXPECT_EQ(heldPixelSize(picture), (Size{320, 568}));
    EXPECT_EQ(heldPixelSize(atlas), (Size{250, 250}));
    EXPECT_LE(pictureCacheStats().rendererCopies, 2u);

    // A window that grows past it has them read again, bounded by the new scale.
    setPictureScale(0.5f);
    director().drawFrame();
    EXPECT_EQ(heldPixelSize(picture), (Size{640, 1136}));
    EXPECT_EQ(heldPixelSize(atlas), (Size{501, 501}));
    // One that shrinks keeps what it holds rather than reading the files again.
    setPictureScale(0.25f);
    director().drawFrame();
    EXPECT_EQ(heldPixelSize(picture), (Size{640, 1136}));

    // Offscreen frames are drawn from the full artwork as before.
    forgetPictures();
    setPictureScale(1);
    showScene();
    auto again = std::static_pointer_cast<Sprite>(director().runningScene()->children()[0]);
    director().drawFrame();
    EXPECT_EQ(heldPixelSize(*again->spriteFrame()->texture), (Size{1280, 2272}));
}

}  // namespace
