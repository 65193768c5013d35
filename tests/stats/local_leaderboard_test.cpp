// The local leaderboard on real files: its order (ties to the earlier game), the bound of ten,
// the file written back whole, and a damaged file kept aside while a fresh board starts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "log_capture.h"
#include "manual_clock_scope.h"
#include "stats/local_leaderboard.h"
#include "temp_dir.h"

namespace {

using stats::LocalLeaderboard;
using test_support::TempDir;

// 2026-12-25 12:00 UTC.
constexpr std::time_t kNoon = 1798200000;

std::vector<int> scores(const LocalLeaderboard& board) {
    std::vector<int> out;
    for (const auto& e : board.entries()) out.push_back(e.score);
    return out;
}

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class LocalLeaderboardTest : public ::testing::Test {
protected:
    test_support::ManualClockScope clock{static_cast<double>(kNoon)};
    TempDir dir;
    std::filesystem::path file = dir / stats::kLeaderboardFileName;
};

TEST_F(LocalLeaderboardTest, GamesStandBestFirstAndTiesKeepTheEarlierGameAhead) {
    struct Case {
        int score;
        int place;
    };
    // Each game's place as it is recorded, one hour after the one before.
    const Case cases[] = {{300, 0}, {500, 0}, {300, 2}, {100, 3}, {500, 1}, {0, 5}};
    LocalLeaderboard board(file);
    std::time_t when = kNoon;
    for (const Case& c : cases) {
        EXPECT_EQ(board.record(c.score, when), c.place) << c.score;
        when += 3600;
    }
    EXPECT_EQ(scores(board), (std::vector<int>{500, 500, 300, 300, 100, 0}));
    // Of the two 500s the first one recorded (one hour after noon) is first.
    EXPECT_EQ(board.entries()[0].time, kNoon + 3600);
    EXPECT_EQ(board.entries()[1].time, kNoon + 4 * 3600);
    EXPECT_EQ(board.entries()[0].date, "2026-12-25");
    // A running game of 300 would stand after both finished 300s.
    EXPECT_EQ(board.placeFor(300), 4);

    // The file holds the same board, best first, and reads back equal.
    LocalLeaderboard again(file);
    EXPECT_EQ(scores(again), scores(board));
    EXPECT_EQ(again.entries()[1].time, kNoon + 4 * 3600);
}

TEST_F(LocalLeaderboardTest, OnlyTheTenBestAreKept) {
    LocalLeaderboard board(file);
    for (int i = 1; i <= 12; ++i) board.record(i * 10, kNoon + i);
    EXPECT_EQ(board.entries().size(), LocalLeaderboard::kMaxEntries);
    EXPECT_EQ(scores(board).front(), 120);
    EXPECT_EQ(scores(board).back(), 30);
    // Below the tenth, or equal to it (the tenth was there first), a game does not get on.
    const std::string before = readAll(file);
    EXPECT_EQ(board.record(30, kNoon + 100), -1);
    EXPECT_EQ(board.record(5, kNoon + 101), -1);
    EXPECT_EQ(board.placeFor(30), -1);
    EXPECT_EQ(readAll(file), before);
    EXPECT_EQ(board.record(31, kNoon + 102), 9);
    EXPECT_EQ(LocalLeaderboard(file).entries().size(), LocalLeaderboard::kMaxEntries);
    // A hand-made file of more than ten is read as its ten best.
    std::ofstream(file) << R"({"games":[)"
                        << R"({"score":1,"date":"2026-01-01","time":1},)"
                        << R"({"score":9,"date":"2026-01-01","time":2},)"
                        << R"({"score":5,"date":"2026-01-01","time":3}]})";
    EXPECT_EQ(scores(LocalLeaderboard(file)), (std::vector<int>{9, 5, 1}));
}

TEST_F(LocalLeaderboardTest, ADamagedFileIsSetAsideAndAFreshBoardStarts) {
    const std::string big(70 * 1024, ' ');
    const std::string damaged[] = {
        "{\"games\":[{\"score\":10,",                                   // cut short
        "[1,2,3]",                                                      // not a board
        R"({"games":[{"score":"ten","date":"2026-01-01","time":1}]})",  // wrong type
        R"({"games":[{"score":-4,"date":"2026-01-01","time":1}]})",     // no such score
        R"({"games":[{"score":4,"date":"01/01/2026","time":1}]})",      // not a date
        std::string(100000, '[') + std::string(100000, ']'),            // nested deep
        "{\"games\":[]}" + big,                                         // larger than a board
    };
    for (const std::string& text : damaged) {
        TempDir here;
        const auto path = here / stats::kLeaderboardFileName;
        std::ofstream(path) << text;
        test_support::LogCapture log;
        LocalLeaderboard board(path);
        EXPECT_TRUE(board.entries().empty()) << text.substr(0, 60);
        EXPECT_FALSE(std::filesystem::exists(path)) << text.substr(0, 60);
        EXPECT_EQ(readAll(path.string() + ".bad"), text) << text.substr(0, 60);
        EXPECT_TRUE(log.contains("unreadable local leaderboard moved to")) << text.substr(0, 60);
        EXPECT_EQ(board.record(70, kNoon), 0);
        EXPECT_EQ(scores(LocalLeaderboard(path)), std::vector<int>{70});
    }
    // A second damaged file does not replace the first one kept.
    std::ofstream(file) << "first";
    LocalLeaderboard{file};
    std::ofstream(file) << "second";
    LocalLeaderboard{file};
    EXPECT_EQ(readAll(file.string() + ".bad"), "first");
    EXPECT_EQ(readAll(file.string() + ".bad.1"), "second");
}

}  // namespace
