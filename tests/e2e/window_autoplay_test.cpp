// The bot also plays in a real window (on a virtual X display), where a person could watch it.
// A window runs in real time, so a whole game would take minutes: a headless run plays the game
// up to its last move and saves it, and the window run resumes and finishes it.
#include <gtest/gtest.h>

#include <csignal>
#include <regex>

#include "program_runner.h"

namespace {

constexpr const char* kSeed = "3";

std::vector<std::string> headlessMoves(int moves, const TempDir& data) {
    return {"--headless", "--autoplay", "1",       "--autoplay-moves", std::to_string(moves),
            "--seed",     kSeed,        "--quiet", "--data-dir",       data.path().string()};
}

// The board after `moves` pieces when the game is still running then, saved into `data`
// (SIGTERM saves and quits); nullopt when the game ended before.
std::optional<std::string> savedAfter(int moves, const TempDir& data) {
    ProgramRunner run(headlessMoves(moves, data));
    auto idle = run.waitForLine("state idle ", std::chrono::seconds(60));
    if (!idle) {
        EXPECT_EQ(run.wait(std::chrono::seconds(60)), 0) << "headless run of " << moves;
        return std::nullopt;
    }
    run.signal(SIGTERM);
    EXPECT_EQ(run.wait(std::chrono::seconds(60)), 0) << "headless run of " << moves;
    return stateOf(*idle);
}

// The number of pieces the seeded bot places before the game ends (headless runs are quick and
// play the same game for the same seed).
int movesOfTheWholeGame() {
    int low = 1, high = 512;  // still running after `low` moves, over after `high`
    {
        TempDir data;
        if (!savedAfter(low, data)) return 0;
    }
    {
        TempDir data;
        if (savedAfter(high, data)) return -1;
    }
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        TempDir data;
        (savedAfter(middle, data) ? low : high) = middle;
    }
    return high;
}

int gameLines(const std::vector<std::string>& lines) {
    static const std::regex pattern(R"(game 1 score \d+ best \d+)");
    int n = 0;
    for (const std::string& line : lines) n += std::regex_match(line, pattern) ? 1 : 0;
    return n;
}

}  // namespace

TEST(WindowAutoplayTest, TheBotFinishesAGameInAWindow) {
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
    const int total = movesOfTheWholeGame();
    ASSERT_GT(total, 1) << "the seeded game did not end within 512 moves or ended at once";

    TempDir data;
    // One piece left to place: the window still shows the bot dragging it, and the game ends as
    // the headless one did.
    const auto saved = savedAfter(total - 1, data);
    ASSERT_TRUE(saved) << "the headless game ended early";

    ProgramRunner window({"--autoplay", "1", "--seed", kSeed, "--dump-state", "--quiet",
                          "--data-dir", data.path().string()},
                         Launch{{"xvfb-run", "-a"},
                                {{"SDL_VIDEODRIVER", "x11"},
                                 {"SDL_AUDIODRIVER", "dummy"},
                                 // In the sanitizer build: the display's libraries (D-Bus, the GL
                                 // driver) keep allocations until the process ends. Our own code's
                                 // leaks are checked by the headless runs above.
                                 {"LSAN_OPTIONS", "detect_leaks=0"}}});
    ASSERT_TRUE(window.started());
    // The window shows the saved game, not a new one, and the bot plays it to its end.
    auto shown = window.waitForLine("state shown ", std::chrono::seconds(60));
    ASSERT_TRUE(shown) << "no game appeared in the window";
    EXPECT_EQ(stateOf(*shown), *saved);
    ASSERT_EQ(window.wait(std::chrono::seconds(120)), 0);
    EXPECT_EQ(gameLines(window.lines()), 1);
}
