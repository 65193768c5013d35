// The offscreen tour writes a picture of every screen, each a real drawn frame.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "program_runner.h"

namespace {

// The colours at a grid of sample points (decoded pixels: files of equal pictures may differ).
std::vector<Uint32> samples(const std::filesystem::path& file) {
    std::vector<Uint32> colours;
    SDL_Surface* picture = IMG_Load(file.c_str());
    if (!picture) return colours;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(picture);
    if (!rgba) return colours;
    for (int y = 0; y < rgba->h; y += rgba->h / 32) {
        for (int x = 0; x < rgba->w; x += rgba->w / 16) {
            const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
            colours.push_back(reinterpret_cast<const Uint32*>(row)[x]);
        }
    }
    SDL_FreeSurface(rgba);
    return colours;
}

// The share of sample points whose colour differs between two pictures.
double differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    if (a.size() != b.size() || a.empty()) return 1.0;
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return static_cast<double>(n) / static_cast<double>(a.size());
}

struct Sample {
    int x, y;  // picture pixels, from the top-left
    int r, g, b;
};

// How far the picture at `file` is from `s` at its point: the largest channel difference.
int distance(const std::filesystem::path& file, const Sample& s) {
    SDL_Surface* picture = IMG_Load(file.c_str());
    if (!picture) return 255;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(picture);
    if (!rgba) return 255;
    int d = 255;
    if (s.x < rgba->w && s.y < rgba->h) {
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + s.y * rgba->pitch + s.x * 4;
        d = std::max({std::abs(p[0] - s.r), std::abs(p[1] - s.g), std::abs(p[2] - s.b)});
    }
    SDL_FreeSurface(rgba);
    return d;
}

}  // namespace

TEST(ScreenshotsTest, TheClassicThemeLooksAsItAlwaysDidAndTheColourThemeColoursEachShape) {
    TempDir data;
    const std::filesystem::path shots = data.path() / "shots";
    ProgramRunner run({"--screenshots", shots.string(), "--seed", "4", "--quiet", "--data-dir",
                       (data.path() / "data").string()});
    ASSERT_EQ(run.wait(std::chrono::seconds(300)), 0);
    // The game at rest in theme 0, read from the picture of the same walk made before there
    // were themes: the amber blocks on the board and in the tray, empty cells, the board's frame
    // and a slot's backdrop.
    const Sample classic[] = {
        {60, 750, 228, 174, 64},  {118, 755, 228, 174, 60}, {466, 235, 228, 174, 60},
        {580, 235, 228, 174, 60}, {466, 640, 228, 174, 60}, {60, 640, 228, 174, 60},
        {120, 580, 228, 174, 61}, {235, 465, 55, 36, 23},   {350, 580, 53, 35, 23},
        {30, 500, 60, 32, 13},    {118, 896, 253, 193, 68}, {305, 880, 253, 194, 71},
        {335, 880, 253, 194, 71}, {520, 900, 32, 15, 3},
    };
    for (const Sample& s : classic)
        EXPECT_LE(distance(shots / "04_game.png", s), 4) << s.x << "," << s.y;
    // Theme 1: the corner of five placed at (0, 0) in its blue, the lifted bar of three in its
    // orange, the 2x2 square in the tray in its green (each a shade of the shape's colour).
    const Sample colours[] = {
        {60, 750, 68, 155, 194},
        {60, 640, 68, 154, 193},
        {290, 405, 201, 114, 51},
        {305, 880, 120, 189, 59},
    };
    for (const Sample& s : colours)
        EXPECT_LE(distance(shots / "04c_colour_theme.png", s), 8) << s.x << "," << s.y;
}

TEST(ScreenshotsTest, EveryScreenIsWrittenAsADrawnPicture) {
    TempDir data;
    const std::filesystem::path shots = data.path() / "shots";
    ProgramRunner run({"--screenshots", shots.string(), "--seed", "4", "--quiet", "--test-ads",
                       "--data-dir", (data.path() / "data").string()});
    ASSERT_EQ(run.wait(std::chrono::seconds(300)), 0);
    const char* expected[] = {
        "01_splash.png",           "02_menu.png",          "03_statistics.png",
        "04a_first_game_hint.png", "04_game.png",          "04b_landing_preview.png",
        "04c_colour_theme.png",    "05_bonus.png",         "06_pause.png",
        "06b_leaderboard.png",     "07_tutorial_1.png",    "07_tutorial_2.png",
        "09_game_over.png",        "02_share.png",         "03_statistics_level.png",
        "10_feedback_form.png",    "11_rate_question.png", "11_rate_stars.png",
        "11_rate_form.png",        "11_rate_thanks.png",   "08_interstitial.png",
        "12_settings.png",         "13_key_help.png"};
    for (const char* name : expected) {
        SDL_Surface* picture = IMG_Load((shots / name).c_str());
        ASSERT_NE(picture, nullptr) << name << ": " << IMG_GetError();
        EXPECT_EQ(picture->w, 640) << name;
        EXPECT_EQ(picture->h, 1136) << name;
        SDL_FreeSurface(picture);
        const auto colours = samples(shots / name);
        EXPECT_GT(std::set<Uint32>(colours.begin(), colours.end()).size(), 4u)
            << name << " looks blank";
    }
    // Each picture shows its own screen: the menu is not the game, the pause menu dims the game.
    EXPECT_GT(differing(samples(shots / "02_menu.png"), samples(shots / "04_game.png")), 0.3);
    EXPECT_GT(differing(samples(shots / "04_game.png"), samples(shots / "06_pause.png")), 0.3);
    EXPECT_GT(differing(samples(shots / "06_pause.png"), samples(shots / "06b_leaderboard.png")),
              0.05);
    // The hand and the lit lines are drawn.
    EXPECT_GT(differing(samples(shots / "04_game.png"), samples(shots / "04b_landing_preview.png")),
              0.02);
    EXPECT_GT(differing(samples(shots / "07_tutorial_1.png"), samples(shots / "07_tutorial_2.png")),
              0.02);
    // Each stage of a popup is its own picture.
    EXPECT_GT(differing(samples(shots / "02_menu.png"), samples(shots / "02_share.png")), 0.02);
    EXPECT_GT(differing(samples(shots / "02_menu.png"), samples(shots / "12_settings.png")), 0.3);
    EXPECT_GT(differing(samples(shots / "02_menu.png"), samples(shots / "13_key_help.png")), 0.3);
    EXPECT_GT(
        differing(samples(shots / "03_statistics.png"), samples(shots / "03_statistics_level.png")),
        0.02);
    EXPECT_GT(
        differing(samples(shots / "11_rate_question.png"), samples(shots / "11_rate_stars.png")),
        0.02);
    EXPECT_GT(differing(samples(shots / "11_rate_form.png"), samples(shots / "11_rate_thanks.png")),
              0.02);
}

// By default the desktop is a device without ad fill and game services: the walk itself fails
// if a card, the banner or a notice at the start is ever drawn, and no card is pictured.
TEST(ScreenshotsTest, WithoutTestAdsNoAdAndNoNoticeIsDrawn) {
    TempDir data;
    const std::filesystem::path shots = data.path() / "shots";
    ProgramRunner run({"--screenshots", shots.string(), "--seed", "4", "--quiet", "--data-dir",
                       (data.path() / "data").string()});
    ASSERT_EQ(run.wait(std::chrono::seconds(300)), 0);
    EXPECT_TRUE(std::filesystem::exists(shots / "09_game_over.png"));
    EXPECT_TRUE(std::filesystem::exists(shots / "06b_leaderboard.png"));
    EXPECT_FALSE(std::filesystem::exists(shots / "08_interstitial.png"));
    // The walk's lost game made the local board.
    EXPECT_TRUE(std::filesystem::exists(data.path() / "data" / "leaderboard.json"));
}
