// The bot plays whole games through the real screens and reports each one.
#include <gtest/gtest.h>

#include <regex>

#include "file_bytes.h"
#include "program_runner.h"

namespace {

struct GameLine {
    int number, score, best;
};

std::vector<GameLine> gameLines(const std::vector<std::string>& lines) {
    static const std::regex pattern(R"(game (\d+) score (\d+) best (\d+))");
    std::vector<GameLine> games;
    for (const std::string& line : lines) {
        std::smatch m;
        if (std::regex_match(line, m, pattern)) {
            games.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])});
        }
    }
    return games;
}

}  // namespace

TEST(AutoplayTest, TwentyGamesEndWithTwentyLinesAndARunningBest) {
    TempDir data;
    ProgramRunner run({"--headless", "--autoplay", "20", "--seed", "11", "--quiet", "--data-dir",
                       data.path().string()});
    ASSERT_TRUE(run.started());
    ASSERT_EQ(run.wait(std::chrono::seconds(240)), 0);
    const auto games = gameLines(run.lines());
    ASSERT_EQ(games.size(), 20u);
    int best = 0;
    for (std::size_t i = 0; i < games.size(); ++i) {
        EXPECT_EQ(games[i].number, static_cast<int>(i) + 1);
        EXPECT_GT(games[i].score, 0) << "game " << i + 1 << " placed nothing";
        EXPECT_GE(games[i].best, best) << "the best went down in game " << i + 1;
        // The best includes every point of the last move, also those of the lines it cleared.
        EXPECT_GE(games[i].best, games[i].score) << "game " << i + 1;
        best = games[i].best;
    }
    EXPECT_GT(best, 0);
    // The store keeps the best across runs: one more game cannot report less.
    ProgramRunner again({"--headless", "--autoplay", "1", "--seed", "12", "--quiet", "--data-dir",
                         data.path().string()});
    ASSERT_EQ(again.wait(), 0);
    const auto next = gameLines(again.lines());
    ASSERT_EQ(next.size(), 1u);
    EXPECT_GE(next[0].best, best);
    EXPECT_GE(next[0].best, next[0].score);
}

TEST(AutoplayTest, TheSameSeedPlaysTheSameGames) {
    std::vector<std::vector<std::string>> outputs;
    for (int i = 0; i < 2; ++i) {
        TempDir data;
        ProgramRunner run({"--headless", "--autoplay", "3", "--seed", "7", "--quiet", "--data-dir",
                           data.path().string()});
        ASSERT_EQ(run.wait(), 0);
        outputs.push_back(run.lines());
    }
    ASSERT_EQ(gameLines(outputs[0]).size(), 3u);
    EXPECT_EQ(outputs[0], outputs[1]);
}

// The resources named by a relative folder, seen from a working directory of the program's own
// that is not the build's: every read (the level table, atlases, pictures, fonts, sounds) goes
// through SDL_RWops with that relative name, as a phone reads its assets. The bot plays a whole
// game, which needs all of them, and the offscreen walk draws every screen with them.
TEST(AutoplayTest, AGameWithTheResourcesGivenAsARelativeFolderFromAnotherDirectory) {
    TempDir data, elsewhere;
    const std::filesystem::path resources = std::filesystem::absolute(BLOCKGAME_RESOURCE_DIR);
    const std::filesystem::path relative = resources.lexically_relative(elsewhere.path());
    ASSERT_TRUE(relative.is_relative());
    ASSERT_TRUE(std::filesystem::is_regular_file(elsewhere.path() / relative / "LevelData.plist"));
    const Launch launch{{"env", "-C", elsewhere.path().string()},
                        {{"BLOCKGAME_RESOURCES", relative.string()}}};
    ProgramRunner run(
        {"--headless", "--autoplay", "1", "--seed", "7", "--data-dir", data.path().string()},
        launch);
    ASSERT_EQ(run.wait(), 0);
    EXPECT_EQ(gameLines(run.lines()).size(), 1u);
    const std::string log = test_support::readBytes(data.path() / "blockgame.log");
    EXPECT_EQ(log.find("not found"), std::string::npos) << log;
    EXPECT_EQ(log.find("cannot be"), std::string::npos) << log;
}
