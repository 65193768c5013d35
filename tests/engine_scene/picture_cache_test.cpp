// The picture caches stay within their budgets over many screens and labels, drawn offscreen
// frame after frame as a window draws them, and keep what is on the screen.
#include <string>

#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "scene_support.h"

using namespace engine;

namespace {

class PictureCacheTest : public scene_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        reset(BackendMode::Offscreen, {640, 1136});
    }
};

TEST_F(PictureCacheTest, ManyTextsOfALabelStayWithinTheTextBudget) {
    auto scene = std::make_shared<Scene>();
    // A score that changes with every move, in a large font, and a title that stays.
    auto score = Label::make(scene_test::kFont, 96, "0");
    score->setPosition(320, 800);
    scene->addChild(score);
    auto title = Label::make(scene_test::kFont, 48, "Best score");
    title->setPosition(320, 1000);
    scene->addChild(title);
    director().runScene(scene);

    std::size_t largest = 0;
    for (int i = 0; i < 4000; ++i) {
        score->setString(std::to_string(i * 37));
        frames(1);
        director().drawFrame();
        const PictureCacheStats stats = pictureCacheStats();
        largest = std::max(largest, stats.textBytes);
        ASSERT_LE(stats.textBytes, stats.textBudget) << "after text " << i;
    }
    const PictureCacheStats stats = pictureCacheStats();
    EXPECT_LT(stats.texts, 4000u) << "old texts are let go";
    EXPECT_GT(largest, stats.textBudget / 2) << "the budget is used before anything goes";

    // What is on the screen is still drawn: the title's pixels are there after all that.
    frames(1);
    const std::string png = tmp / "shot.png";
    ASSERT_TRUE(director().saveScreenshot(png));
    SDL_Surface* read = IMG_Load(png.c_str());
    ASSERT_NE(read, nullptr);
    SDL_Surface* frame = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(read);
    ASSERT_NE(frame, nullptr);
    int lit = 0;
    const auto* pixels = static_cast<const std::uint8_t*>(frame->pixels);
    for (int y = 1136 - 1000 - 30; y < 1136 - 1000 + 30; ++y)
        for (int x = 0; x < 640; ++x) lit += pixels[y * frame->pitch + x * 4] > 128 ? 1 : 0;
    SDL_FreeSurface(frame);
    EXPECT_GT(lit, 100) << "the title is drawn";
}

TEST_F(PictureCacheTest, ScreensOfManyPicturesKeepOnlyABudgetOfIdleOnes) {
    // 24 pictures of 1 MiB each, one screen after another.
    const int count = 24;
    for (int i = 0; i < count; ++i)
        scene_test::writeSolidPng(tmp / ("screen" + std::to_string(i) + ".png"), 512, 512,
                                  {static_cast<Uint8>(i * 10), 40, 200, 255});
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < count; ++i) {
            auto scene = std::make_shared<Scene>();
            auto picture = Sprite::fromFile("screen" + std::to_string(i) + ".png");
            picture->setPosition(320, 568);
            scene->addChild(picture);
            director().runScene(scene);
            frames(1);
            director().drawFrame();
            director().drawFrame();
            const PictureCacheStats stats = pictureCacheStats();
            ASSERT_LE(stats.idlePictureBytes, stats.idlePictureBudget) << "screen " << i;
        }
    }
    const PictureCacheStats stats = pictureCacheStats();
    EXPECT_LT(stats.pictures, static_cast<std::size_t>(count)) << "idle pictures are let go";
    EXPECT_GT(stats.idlePictureBytes, 0u) << "recent ones stay for a screen shown again";
    // The picture on the screen is never let go: loading it again gives the same texture.
    auto shown = loadTexture("screen" + std::to_string(count - 1) + ".png");
    EXPECT_EQ(shown.use_count(), 3) << "held by the cache, the sprite and here";
}

}  // namespace
