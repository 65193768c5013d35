// The remembered window: read back as written, a damaged or foreign file ignored, the size and
// place fitted to the screen it opens on, and the frame the screens lay out for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "temp_dir.h"
#include "window_state.h"

namespace {

using desktop::WindowState;

TEST(WindowStateTest, ReadsBackWhatItWroteAndIgnoresWhatItDidNot) {
    test_support::TempDir dir;
    const auto file = dir.path() / "window_state.txt";
    EXPECT_FALSE(desktop::loadWindowState(file)) << "no file yet";
    const WindowState written{-20, 35, 520, 700, true, true, true};
    ASSERT_TRUE(desktop::saveWindowState(file, written));
    auto read = desktop::loadWindowState(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->x, -20);
    EXPECT_EQ(read->y, 35);
    EXPECT_EQ(read->width, 520);
    EXPECT_EQ(read->height, 700);
    EXPECT_TRUE(read->fullscreen);
    EXPECT_TRUE(read->hasPosition);
    EXPECT_TRUE(read->maximized);
    // A file of the first version, before the maximised switch, still reads.
    std::ofstream(file, std::ios::trunc) << "blockgame-window 1\n10 20 520 700 0 1\n";
    read = desktop::loadWindowState(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->y, 20);
    EXPECT_FALSE(read->maximized);

    for (const char* bad :
         {"", "blockgame-window 1\n1 2 3\n", "blockgame-window 1\n0 0 0 700 0 1\n",
          "blockgame-window 1\n0 0 520 700 2 1\n", "blockgame-window 2\n0 0 520 700 0 1\n",
          "blockgame-window 2\n0 0 520 700 0 1 2\n", "blockgame-window 1\n0 0 520x 700 0 1\n",
          "blockgame-window 9\n0 0 520 700 0 1\n", "some other file\n"}) {
        std::ofstream(file, std::ios::trunc) << bad;
        EXPECT_FALSE(desktop::loadWindowState(file)) << bad;
    }
    std::ofstream(file, std::ios::trunc) << "blockgame-window 1\n" << std::string(1000, '1');
    EXPECT_FALSE(desktop::loadWindowState(file)) << "an oversized file";
}

TEST(WindowStateTest, TheWindowIsFittedToTheScreenItOpensOn) {
    struct Case {
        WindowState in;
        WindowState out;
    };
    // A 1366 x 728 usable screen starting at (0, 40).
    const Case cases[] = {
        {{100, 100, 405, 720, true, false}, {100, 48, 405, 720, true, false}},         // pushed up
        {{0, 0, 2000, 1500, false, false}, {0, 0, 1366, 728, false, false}},           // too big
        {{-500, 900, 405, 600, true, false}, {0, 168, 405, 600, true, false}},         // off screen
        {{10, 50, 100, 100, true, false}, {10, 50, 288, 512, true, false}},            // too small
        {{3000, 3000, 405, 720, false, false}, {3000, 3000, 405, 720, false, false}},  // unplaced
    };
    for (const Case& c : cases) {
        const WindowState got = desktop::clampToScreen(c.in, 0, 40, 1366, 728);
        EXPECT_EQ(got.width, c.out.width) << c.in.width << "x" << c.in.height;
        EXPECT_EQ(got.height, c.out.height) << c.in.width << "x" << c.in.height;
        EXPECT_EQ(got.x, c.out.x) << c.in.x << "," << c.in.y;
        EXPECT_EQ(got.y, c.out.y) << c.in.x << "," << c.in.y;
    }
}

TEST(WindowStateTest, TheScreensLayOutForAPortraitFrame) {
    struct Case {
        engine::Size window, frame;
    };
    const Case cases[] = {
        {{405, 720}, {405, 720}},   // the phone's own shape
        {{600, 800}, {600, 800}},   // a tablet's 3 : 4
        {{1366, 768}, {432, 768}},  // landscape: the 9 : 16 game in the middle
        {{900, 900}, {506, 900}},   // square
        {{300, 1000}, {300, 700}},  // taller than 9 : 21
    };
    for (const Case& c : cases) {
        const engine::Size got = desktop::portraitFrame(c.window);
        EXPECT_EQ(got.width, c.frame.width) << c.window.width << "x" << c.window.height;
        EXPECT_EQ(got.height, c.frame.height) << c.window.width << "x" << c.window.height;
    }
}

}  // namespace
