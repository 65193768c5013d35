// A game in progress survives the process: saved on the way to the background, and read back
// by the next start, which goes straight into the resumed game.
#include <gtest/gtest.h>

#include <csignal>

#include "program_runner.h"
#include "virtual_display.h"

namespace {

std::vector<std::string> playSixMoves(const TempDir& data) {
    return {"--headless",        "--autoplay", "1", "--autoplay-moves", "6",
            "--dump-state",      "--seed",     "3", "--quiet",          "--data-dir",
            data.path().string()};
}

// The board and tray that the next start shows.
std::string resumedState(const TempDir& data) {
    ProgramRunner run({"--headless", "--dump-state", "--frames", "600", "--quiet", "--data-dir",
                       data.path().string()});
    auto shown = run.waitForLine("state shown ");
    EXPECT_EQ(run.wait(), 0);
    return shown ? stateOf(*shown) : "(no game shown)";
}

}  // namespace

TEST(ResumeTest, BackgroundThenSigkillResumesTheSameBoardAndTray) {
    TempDir data;
    std::string idle;
    {
        ProgramRunner run(playSixMoves(data));
        auto line = run.waitForLine("state idle ");
        ASSERT_TRUE(line) << "the bot never stopped after six moves";
        idle = stateOf(*line);
        // Six pieces on the board: the state is not that of a new game.
        ASSERT_NE(idle.find('1'), std::string::npos);
        ASSERT_EQ(idle.find("score=0"), std::string::npos);
        run.signal(SIGUSR1);
        auto background = run.waitForLine("state background ");
        ASSERT_TRUE(background);
        EXPECT_EQ(stateOf(*background), idle);
        run.signal(SIGKILL);
        EXPECT_EQ(run.wait(), 128 + SIGKILL);
    }
    EXPECT_EQ(resumedState(data), idle);
}

// Six moves, then `signal` in the middle of the game: a clean exit, and the next start resumes
// that very board.
namespace {
void expectSignalSavesAndQuits(int signal) {
    TempDir data;
    std::string idle;
    {
        ProgramRunner run(playSixMoves(data));
        auto line = run.waitForLine("state idle ");
        ASSERT_TRUE(line);
        idle = stateOf(*line);
        run.signal(signal);
        EXPECT_EQ(run.wait(), 0);
    }
    EXPECT_EQ(resumedState(data), idle);
}
}  // namespace

TEST(ResumeTest, SigtermInTheMiddleOfAGameSavesItAndQuitsCleanly) {
    expectSignalSavesAndQuits(SIGTERM);
}

TEST(ResumeTest, SighupFromAClosedTerminalSavesAndQuitsLikeSigterm) {
    expectSignalSavesAndQuits(SIGHUP);
}

TEST(ResumeTest, SighupToTheWindowSavesAndQuits) {
    if (!VirtualDisplay::available(false)) GTEST_SKIP() << "Xvfb or xdotool is missing";
    VirtualDisplay display(false);
    ASSERT_TRUE(display.ready()) << "the virtual display did not start";
    TempDir data;
    std::string idle;
    {
        // Two moves in a real window, then the window's terminal goes away.
        ProgramRunner run({"--autoplay", "1", "--autoplay-moves", "2", "--seed", "3",
                           "--dump-state", "--quiet", "--data-dir", data.path().string()},
                          display.launch());
        auto line = run.waitForLine("state idle ", std::chrono::seconds(90));
        ASSERT_TRUE(line) << "the bot did not make two moves in the window";
        idle = stateOf(*line);
        run.signal(SIGHUP);
        EXPECT_EQ(run.wait(), 0);
    }
    EXPECT_EQ(resumedState(data), idle);
}

TEST(ResumeTest, WithoutGoingToTheBackgroundAKilledGameIsNotResumed) {
    // The store is only flushed on the way to the background: a kill before it loses the game,
    // which shows the resume above is the save's doing.
    TempDir data;
    {
        ProgramRunner run(playSixMoves(data));
        ASSERT_TRUE(run.waitForLine("state idle "));
        run.signal(SIGKILL);
        run.wait();
    }
    ProgramRunner next({"--headless", "--dump-state", "--frames", "600", "--quiet", "--data-dir",
                        data.path().string()});
    EXPECT_FALSE(next.waitForLine("state shown "));
    EXPECT_EQ(next.wait(), 0);
}
