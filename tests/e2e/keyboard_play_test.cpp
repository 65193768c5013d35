// Whole games played with the keys alone: the bot through the keys (headless), and real key
// presses in a window on a virtual display, ending with Ctrl+Q, which saves the game.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <regex>
#include <sstream>

#include "program_runner.h"

namespace {

std::vector<std::string> gameLines(const std::vector<std::string>& lines) {
    static const std::regex pattern(R"(game \d+ score \d+ best \d+)");
    std::vector<std::string> games;
    for (const std::string& line : lines) {
        if (std::regex_match(line, pattern)) games.push_back(line);
    }
    return games;
}

int field(const std::string& state, const std::string& name) {
    const std::size_t at = state.find(name + "=");
    return at == std::string::npos ? -1 : std::atoi(state.c_str() + at + name.size() + 1);
}

int filledCells(const std::string& state) {
    const std::size_t at = state.find("board=");
    if (at == std::string::npos) return -1;
    int n = 0;
    for (std::size_t i = at + 6; i < state.size() && state[i] != ' '; ++i) n += state[i] == '1';
    return n;
}

}  // namespace

// The keys go through the same rules as a drag: the seeded bot plays the very same games.
TEST(KeyboardPlayTest, TheBotPlaysTheSameGamesWithTheKeysAsWithTheMouse) {
    std::vector<std::vector<std::string>> games;
    for (const bool keys : {false, true}) {
        TempDir data;
        std::vector<std::string> args{
            "--headless", "--autoplay", "3",          "--seed",
            "11",         "--quiet",    "--data-dir", data.path().string()};
        if (keys) args.push_back("--autoplay-keys");
        ProgramRunner run(args);
        ASSERT_EQ(run.wait(std::chrono::seconds(120)), 0) << (keys ? "keys" : "mouse");
        games.push_back(gameLines(run.lines()));
    }
    ASSERT_EQ(games[1].size(), 3u);
    EXPECT_EQ(games[1], games[0]);
}

TEST(KeyboardPlayTest, RealKeysInAWindowPlaceAPieceAndCtrlQSavesAndQuits) {
    if (!onPath("xvfb-run") || !onPath("xdotool"))
        GTEST_SKIP() << "xvfb-run or xdotool is not installed (packages xvfb, xdotool)";
    TempDir data;
    // A saved game after three pieces, so that the window opens straight on the board.
    std::string saved;
    {
        ProgramRunner run({"--headless", "--autoplay", "1", "--autoplay-moves", "3", "--seed", "3",
                           "--quiet", "--dump-state", "--data-dir", data.path().string()});
        auto idle = run.waitForLine("state idle ", std::chrono::seconds(60));
        ASSERT_TRUE(idle);
        saved = stateOf(*idle);
        run.signal(SIGTERM);
        ASSERT_EQ(run.wait(std::chrono::seconds(60)), 0);
    }

    // The wrapper tells the test which display the window is on, so that xdotool types there.
    ProgramRunner window(
        {"--dump-state", "--quiet", "--data-dir", data.path().string()},
        Launch{{"xvfb-run", "-a", "sh", "-c", "echo \"display $DISPLAY $XAUTHORITY\"; exec \"$@\"",
                "sh"},
               {{"SDL_VIDEODRIVER", "x11"},
                {"SDL_AUDIODRIVER", "dummy"},
                // The display's libraries keep allocations until the end (sanitizer build).
                {"LSAN_OPTIONS", "detect_leaks=0"}}});
    ASSERT_TRUE(window.started());
    auto display = window.waitForLine("display ", std::chrono::seconds(60));
    ASSERT_TRUE(display);
    std::istringstream words(*display);
    std::string word, name, authority;
    words >> word >> name >> authority;
    auto shown = window.waitForLine("state shown ", std::chrono::seconds(60));
    ASSERT_TRUE(shown) << "no game appeared in the window";
    ASSERT_EQ(stateOf(*shown), saved);

    const std::string xdotool =
        "DISPLAY=" + name + " XAUTHORITY=" + authority + " xdotool key --delay 150 ";
    // Pick the first piece, move it up one cell, drop it; then quit with Ctrl+Q.
    ASSERT_EQ(std::system((xdotool + "1 Up Return").c_str()), 0);
    auto dropped = window.waitForLine("state dropped ", std::chrono::seconds(60));
    ASSERT_TRUE(dropped) << "the keys never ended a move";
    EXPECT_GT(filledCells(*dropped), filledCells(saved)) << "Enter placed nothing";
    // The display may close under xdotool as the program quits: what counts is the exit below.
    const int quitKey = std::system((xdotool + "ctrl+q").c_str());
    (void)quitKey;
    auto out = window.waitForLine("state background ", std::chrono::seconds(60));
    ASSERT_EQ(window.wait(std::chrono::seconds(60)), 0);
    ASSERT_TRUE(out) << "Ctrl+Q did not save the game";
    const std::string after = stateOf(*out);
    EXPECT_GT(field(after, "score"), field(saved, "score"));
    EXPECT_GT(filledCells(after), filledCells(saved));
    EXPECT_EQ(filledCells(after), filledCells(*dropped)) << "the saved game is not the one shown";

    // The saved game is the one a new start shows.
    ProgramRunner again({"--headless", "--dump-state", "--quiet", "--frames", "120", "--data-dir",
                         data.path().string()});
    auto resumed = again.waitForLine("state shown ", std::chrono::seconds(60));
    ASSERT_TRUE(resumed);
    EXPECT_EQ(stateOf(*resumed), after);
    EXPECT_EQ(again.wait(std::chrono::seconds(60)), 0);
}
