// The data folder belongs to one game at a time, is the same folder whatever the working
// directory later is, and is refused at start when the files inside could not be written.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <climits>
#include <csignal>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "program_runner.h"
#include "virtual_display.h"

namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The "total" of the score history in `dir`; -1 when it is missing or unreadable.
long historyTotal(const std::filesystem::path& dir) {
    rapidjson::Document doc;
    const std::string text = readFile(dir / "score.json");
    doc.Parse(text.c_str());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("total") || !doc["total"].IsInt())
        return -1;
    return doc["total"].GetInt();
}

long sumOfGameScores(const std::vector<std::string>& lines) {
    static const std::regex pattern(R"(game \d+ score (\d+) best \d+)");
    long sum = 0;
    std::smatch m;
    for (const std::string& line : lines)
        if (std::regex_match(line, m, pattern)) sum += std::stol(m[1].str());
    return sum;
}

bool anyLineContains(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// The id of the dialog window titled `title` (its title is UTF-8, which a name search misses).
std::optional<std::string> dialogTitled(const VirtualDisplay& display, const std::string& title) {
    for (int i = 0; i < 300; ++i) {
        if (auto tree = display.tool("xwininfo -root -tree")) {
            std::istringstream lines(*tree);
            for (std::string line; std::getline(lines, line);) {
                if (line.find("\"" + title + "\"") == std::string::npos) continue;
                std::istringstream words(line);
                std::string id;
                words >> id;
                const auto type = display.tool("xprop -id " + id + " _NET_WM_WINDOW_TYPE");
                if (type && type->find("DIALOG") != std::string::npos) return id;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
}

}  // namespace

TEST(DataDirTest, ASecondGameOnTheSameFolderIsRefusedAndTheFirstKeepsAllItsGames) {
    TempDir data;
    // The first game finishes one game, then stops in the next one, holding the folder.
    ProgramRunner first({"--headless", "--autoplay", "3", "--autoplay-moves", "150", "--seed", "1",
                         "--dump-state", "--quiet", "--data-dir", data.path().string()});
    ASSERT_TRUE(first.waitForLine("game 1 score ")) << "the first game did not finish a game";
    ASSERT_TRUE(first.waitForLine("state idle "));

    ProgramRunner second({"--headless", "--autoplay", "2", "--seed", "2", "--quiet", "--data-dir",
                          data.path().string()},
                         Launch{{}, {}, false, true});
    EXPECT_EQ(second.wait(std::chrono::seconds(30)), 2);
    EXPECT_TRUE(anyLineContains(second.lines(),
                                "blockgame is already running with this data "
                                "folder (" +
                                    data.path().string() + ")"));
    EXPECT_FALSE(anyLineContains(second.lines(), "game 1 score"));

    first.signal(SIGTERM);
    ASSERT_EQ(first.wait(), 0);
    const long played = sumOfGameScores(first.lines());
    ASSERT_GT(played, 0);
    EXPECT_EQ(historyTotal(data.path()), played);

    // The lock went with the first game: the folder is free again.
    ProgramRunner third({"--headless", "--autoplay", "1", "--seed", "2", "--quiet", "--data-dir",
                         data.path().string()});
    ASSERT_TRUE(third.waitForLine("game 1 score "));
    EXPECT_EQ(third.wait(), 0);
    EXPECT_EQ(historyTotal(data.path()), played + sumOfGameScores(third.lines()));
}

TEST(DataDirTest, ARelativeFolderUsedTwiceFromAnotherDirectoryKeepsHistoryAndAdvertisingId) {
    TempDir work;
    const std::filesystem::path elsewhere = work.path() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    // Not quiet: the log on stderr would tell of a history or identifier it could not read.
    const std::vector<std::string> args = {"--headless", "--autoplay", "1",   "--seed",
                                           "4",          "--data-dir", "save"};
    long total = 0;
    std::string advertisingId;
    for (int run = 0; run < 2; ++run) {
        ProgramRunner game(args, Launch{{}, {}, false, true, elsewhere});
        EXPECT_EQ(game.wait(), 0) << "run " << run;
        total += sumOfGameScores(game.lines());
        for (const std::string& line : game.lines()) {
            EXPECT_EQ(line.find("unreadable"), std::string::npos) << line;
            EXPECT_EQ(line.find("cannot read score history"), std::string::npos) << line;
        }
        const std::string id = readFile(elsewhere / "save" / "advertising_id");
        ASSERT_FALSE(id.empty()) << "run " << run;
        if (run == 0) advertisingId = id;
        EXPECT_EQ(id, advertisingId) << "a new installation was made";
    }
    ASSERT_GT(total, 0);
    EXPECT_EQ(historyTotal(elsewhere / "save"), total);
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "save" / "score.json.bad"));
}

TEST(DataDirTest, AFolderWhosePathsPassThePathLimitIsRefusedNamingTheLimit) {
    TempDir data;
    // Long folder names under the limit each, together near PATH_MAX: the folder itself could
    // still be made, but the files inside could not.
    std::filesystem::path deep = data.path();
    while (deep.native().size() < PATH_MAX - 40) deep /= std::string(200, 'd');
    const std::string shown = deep.string();
    ProgramRunner run({"--headless", "--autoplay", "1", "--quiet", "--data-dir", shown},
                      Launch{{}, {}, false, true});
    EXPECT_EQ(run.wait(std::chrono::seconds(30)), 2);
    EXPECT_TRUE(anyLineContains(run.lines(), "path limit of " + std::to_string(PATH_MAX)));
    EXPECT_FALSE(anyLineContains(run.lines(), "game 1 score"));
    EXPECT_FALSE(std::filesystem::exists(data.path() / std::string(200, 'd')));
}

TEST(DataDirTest, InAWindowTheRefusalIsShownBeforeTheProgramEnds) {
    if (!VirtualDisplay::available(false)) GTEST_SKIP() << "Xvfb or xdotool is missing";
    VirtualDisplay display(false);
    ASSERT_TRUE(display.ready()) << "the virtual display did not start";
    TempDir data;
    ProgramRunner first({"--headless", "--autoplay", "1", "--autoplay-moves", "3", "--seed", "1",
                         "--dump-state", "--quiet", "--data-dir", data.path().string()});
    ASSERT_TRUE(first.waitForLine("state idle "));

    Launch launch = display.launch();
    launch.stderrToStdout = true;
    ProgramRunner second({"--quiet", "--data-dir", data.path().string()}, launch);
    // The message waits for the player: a dialog of the game stays up until it is confirmed.
    const auto box = dialogTitled(display, "Block Puzzle");
    ASSERT_TRUE(box) << "no dialog told the player";
    display.xdotool("windowfocus --sync " + *box + " key Return");
    EXPECT_EQ(second.wait(std::chrono::seconds(30)), 2);
    EXPECT_TRUE(anyLineContains(second.lines(),
                                "blockgame is already running with this data "
                                "folder (" +
                                    data.path().string() + ")"));
    first.signal(SIGTERM);
    EXPECT_EQ(first.wait(), 0);
}
