// A window of the installed copy carries the application id as its class, which is how the
// desktop ties the running window to the menu entry and its icon (StartupWMClass).
#include <gtest/gtest.h>

#include <csignal>

#include "install_support.h"
#include "virtual_display.h"

TEST(InstalledWindowTest, TheWindowClassIsTheApplicationId) {
    if (!VirtualDisplay::available(false))
        GTEST_SKIP() << "Xvfb, xdotool or xprop is missing (bash scripts/setup)";
    VirtualDisplay display(false);
    ASSERT_TRUE(display.ready()) << "the virtual display did not start";
    TempDir data;
    Launch launch =
        install_test::installedLaunch(install_test::prefix() / "bin" / "blockgame", data.path());
    const Launch screen = display.launch();
    launch.env.insert(launch.env.end(), screen.env.begin(), screen.env.end());
    ProgramRunner game({"--quiet", "--data-dir", data.path().string()}, launch);
    const auto window = display.waitForWindow("Block Puzzle", 60);
    ASSERT_TRUE(window) << "no window titled Block Puzzle";
    const auto wmClass = display.tool("xprop -id " + *window + " WM_CLASS");
    ASSERT_TRUE(wmClass);
    const std::string id = BLOCKGAME_APP_ID;
    EXPECT_NE(wmClass->find("\"" + id + "\", \"" + id + "\""), std::string::npos) << *wmClass;
    game.signal(SIGTERM);
    EXPECT_EQ(game.wait(std::chrono::seconds(30)), 0);
}
