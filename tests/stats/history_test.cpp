// The score history file: its exact bytes, day entries, the recovery of an unreadable file and
// the level progress written after each game.
#include <gtest/gtest.h>

#include "engine/save_status.h"
#include "stats/date_text.h"
#include "stats_test_support.h"

namespace {

using stats_test::StatsFixture;

class History : public StatsFixture {
protected:
    void SetUp() override {
        StatsFixture::SetUp();
        useLevelTable(stats_test::kFourLevels);
    }
};

TEST_F(History, CleanInstallWritesTheFreshFileExactly) {
    stats().loadData();
    EXPECT_EQ(scoreBytes(), R"({"total":0,"data":[{"date":"20/12/26","score":0,"high":0}]})");
    EXPECT_EQ(engine::store().getInt("year_day", -1), 353);  // 20 December, counted from 0
}

TEST_F(History, GamesOfOneDayShareAnEntry) {
    stats().loadData();
    stats().addNewScore(120);
    stats().addNewScore(80);
    EXPECT_EQ(scoreBytes(), R"({"total":200,"data":[{"date":"20/12/26","score":200,"high":120}]})");
    EXPECT_EQ(score().getNewScore(), 200);
}

TEST_F(History, NewDayAppendsAnEntryAndAZeroGameCounts) {
    stats().loadData();
    stats().addNewScore(50);
    setDate(2026, 12, 21);
    stats().addNewScore(70);
    setDate(2026, 12, 23);
    stats().addNewScore(0);
    EXPECT_EQ(scoreBytes(), R"({"total":120,"data":[{"date":"20/12/26","score":50,"high":50},)"
                            R"({"date":"21/12/26","score":70,"high":70},)"
                            R"({"date":"23/12/26","score":0,"high":0}]})");
    EXPECT_EQ(engine::store().getInt("year_day"), 356);
}

TEST_F(History, ExistingFileIsReadAndKeptInItsOrder) {
    test_support::writeBytes(scoreFile(),
                             R"({"total":40,"data":[{"date":"19/12/26","high":40,"score":40}]})");
    stats().loadData();
    stats().addNewScore(5);
    EXPECT_EQ(scoreBytes(), R"({"total":45,"data":[{"date":"19/12/26","high":40,"score":40},)"
                            R"({"date":"20/12/26","score":5,"high":5}]})");
}

// A process that stays up past midnight records the later game under the new date.
TEST_F(History, DateIsTakenAtEachGame) {
    setDate(2026, 12, 20, 23);
    stats().loadData();
    stats().addNewScore(10);
    clock_->advance(2 * 3600);
    stats().addNewScore(20);
    EXPECT_EQ(scoreBytes(), R"({"total":30,"data":[{"date":"20/12/26","score":10,"high":10},)"
                            R"({"date":"21/12/26","score":20,"high":20}]})");
}

// Same day of the year, one year on (2027 has no 29 February): still a new entry.
TEST_F(History, SameDayOfTheYearAYearLaterIsANewEntry) {
    stats().loadData();
    stats().addNewScore(10);
    setDate(2027, 12, 20);
    stats().addNewScore(30);
    EXPECT_EQ(scoreBytes(), R"({"total":40,"data":[{"date":"20/12/26","score":10,"high":10},)"
                            R"({"date":"20/12/27","score":30,"high":30}]})");
}

TEST_F(History, FileThatIsNotJsonIsKeptAsideAndRebuiltFromTheLevelProgress) {
    const std::string broken = R"({"total":900,"data":[{"date":"19/12/26","score":900,)";
    test_support::writeBytes(scoreFile(), broken);
    score().pushNewScore(250);
    stats().loadData();
    EXPECT_TRUE(log_.contains("parsing file fails, check if exist online or recreat data"));
    EXPECT_EQ(scoreBytes(), broken);  // nothing is touched before a game needs the file

    stats().addNewScore(40);
    // The game itself is not added to the recovered total.
    EXPECT_EQ(scoreBytes(), R"({"total":250,"data":[{"date":"20/12/26","score":40,"high":40}]})");
    EXPECT_EQ(test_support::readBytes(data_ / "score.json.bad"), broken);
    EXPECT_TRUE(log_.contains("score.json.bad"));
    EXPECT_EQ(score().getNewScore(), 250);
}

TEST_F(History, EarlierCopiesOfUnreadableFilesAreNotOverwritten) {
    test_support::writeBytes(data_ / "score.json.bad", "first");
    test_support::writeBytes(scoreFile(), "second");
    stats().loadData();
    stats().addNewScore(1);
    EXPECT_EQ(test_support::readBytes(data_ / "score.json.bad"), "first");
    EXPECT_EQ(test_support::readBytes(data_ / "score.json.bad.1"), "second");
}

// With every copy name taken the damaged file stays in place and no copy is replaced.
TEST_F(History, UnreadableFileStaysWhenEveryCopyNameIsTaken) {
    test_support::writeBytes(data_ / "score.json.bad", "copy");
    for (int i = 1; i < 1000; ++i)
        test_support::writeBytes(data_ / ("score.json.bad." + std::to_string(i)), "copy");
    test_support::writeBytes(scoreFile(), "damaged");
    stats().loadData();
    stats().addNewScore(1);
    EXPECT_EQ(scoreBytes(), "damaged");
    EXPECT_EQ(test_support::readBytes(data_ / "score.json.bad.999"), "copy");
    EXPECT_FALSE(std::filesystem::exists(data_ / "score.json.bad.1000"));
    EXPECT_TRUE(log_.contains("cannot write data"));
}

// Valid JSON of the wrong shape is treated like a damaged file rather than read blindly.
TEST_F(History, WrongShapesAreRebuiltWithoutCrashing) {
    for (const char* text : {R"([1,2,3])", R"({"total":"12","data":[]})",
                             R"({"total":12,"data":{"date":"20/12/26"}})", R"({"data":[]})"}) {
        SCOPED_TRACE(text);
        std::filesystem::remove_all(data_.path());
        std::filesystem::create_directories(data_.path());
        StatsHelper::resetInstanceForTesting();
        test_support::writeBytes(scoreFile(), text);
        score().pushNewScore(77);
        stats().loadData();
        stats().addNewScore(3);
        EXPECT_EQ(scoreBytes(), R"({"total":77,"data":[{"date":"20/12/26","score":3,"high":3}]})");
        EXPECT_EQ(test_support::readBytes(data_ / "score.json.bad"), text);
    }
}

// A history with an entry nested far deeper than any history would crash the write of the next
// game (the writer recurses); it is set aside like any damaged file.
TEST_F(History, DeeplyNestedFileIsKeptAsideInsteadOfCrashingTheNextWrite) {
    const std::string text =
        R"({"total":5,"data":[)" + std::string(200000, '[') + std::string(200000, ']') + "]}";
    test_support::writeBytes(scoreFile(), text);
    score().pushNewScore(77);
    stats().loadData();
    EXPECT_TRUE(log_.contains("nests too deep"));
    stats().addNewScore(3);
    EXPECT_EQ(scoreBytes(), R"({"total":77,"data":[{"date":"20/12/26","score":3,"high":3}]})");
    EXPECT_EQ(test_support::readBytes(data_ / "score.json.bad"), text);
}

// Odd entries inside an otherwise good history read as no date and zero scores.
TEST_F(History, OddEntriesDoNotMatchAndDoNotBreakTheNextGame) {
    test_support::writeBytes(
        scoreFile(), R"({"total":5,"data":[{"date":"20/12/26","score":"x"},7,{"date":3}]})");
    stats().loadData();
    EXPECT_FALSE(stats().checkIfSameDate(20, 12, 26, 1));
    EXPECT_FALSE(stats().checkIfSameDate(20, 12, 26, 2));
    EXPECT_FALSE(stats().checkIfSameDate(20, 12, 26, 3));
    EXPECT_TRUE(stats().checkIfSameDate(20, 12, 26, 0));
    stats().addNewScore(9);
    EXPECT_EQ(scoreBytes(), R"({"total":14,"data":[{"date":"20/12/26","score":"x"},7,{"date":3},)"
                            R"({"date":"20/12/26","score":9,"high":9}]})");
}

TEST_F(History, LevelProgressIsCappedAndFrozenAtTheLastLevel) {
    stats().loadData();
    stats().addNewScore(650);
    EXPECT_EQ(score().getNewScore(), 600);  // capped at the last threshold

    score().pushCurLevel(3);  // the last row
    score().pushNewScore(123);
    stats().addNewScore(100);
    EXPECT_EQ(score().getNewScore(), 123);
    EXPECT_EQ(stats().historyTotal(), 750);
}

TEST_F(History, UnwritableFolderIsLoggedAndTheGameKeptForTheNextWrite) {
    stats().loadData();
    const auto blocker = data_ / "score.json";
    std::filesystem::remove(blocker);
    std::filesystem::create_directory(blocker);  // a folder in the way: the rename must fail
    stats().addNewScore(30);
    EXPECT_TRUE(log_.contains("cannot write data"));
    std::filesystem::remove(blocker);
    stats().addNewScore(5);
    EXPECT_EQ(scoreBytes(), R"({"total":35,"data":[{"date":"20/12/26","score":35,"high":30}]})");
}

TEST_F(History, AFailedWriteIsReportedAndTheNextSavePointWritesIt) {
    engine::saveStatus().reset();  // what earlier tests of this process left
    stats().loadData();
    const auto blocker = data_ / "score.json";
    std::filesystem::remove(blocker);
    std::filesystem::create_directory(blocker);
    stats().addNewScore(30);
    engine::SaveStatus& status = engine::saveStatus();
    EXPECT_FALSE(status.allSaved());
    EXPECT_NE(status.notice().find("Your progress could not be saved: "), std::string::npos);
    EXPECT_FALSE(status.retryFailed()) << "still blocked";
    std::filesystem::remove(blocker);
    // No game in between: the save point's retry writes the game that was kept.
    EXPECT_TRUE(status.retryFailed());
    EXPECT_EQ(status.notice(), "");
    EXPECT_EQ(scoreBytes(), R"({"total":30,"data":[{"date":"20/12/26","score":30,"high":30}]})");
}

TEST_F(History, GameBeforeLoadingReadsTheFileFirst) {
    test_support::writeBytes(scoreFile(),
                             R"({"total":40,"data":[{"date":"20/12/26","score":40,"high":40}]})");
    stats().addNewScore(2);
    EXPECT_EQ(scoreBytes(), R"({"total":42,"data":[{"date":"20/12/26","score":42,"high":40}]})");
}

TEST_F(History, MissingLevelTableIsLoggedAndLeavesProgressAlone) {
    engine::files().setSearchPaths({});
    engine::files().setResourceRoot(data_.path());
    StatsHelper::resetInstanceForTesting();
    stats().loadData();
    EXPECT_TRUE(log_.contains("cannot find Level Data file"));
    score().pushNewScore(7);
    stats().addNewScore(50);
    EXPECT_EQ(score().getNewScore(), 7);
    EXPECT_EQ(stats().historyTotal(), 50);
}

struct DateCase {
    int day, month, year;  // broken-down: month 0-11, years since 1900
    const char* text;
};

TEST(DateText, DayMonthAndTwoDigitYear) {
    const DateCase cases[] = {
        {9, 2, 127, "09/03/27"}, {31, 11, 126, "31/12/26"}, {5, 0, 126, "05/01/26"},
        {1, 0, 100, "01/01/00"}, {29, 1, 124, "29/02/24"},
    };
    for (const DateCase& c : cases) {
        EXPECT_EQ(StatsHelper::convertDateToString(c.day, c.month, c.year), c.text);
        EXPECT_TRUE(stats::dateTextMatches(c.text, c.day, c.month + 1, c.year - 100)) << c.text;
    }
}

TEST(DateText, MatchingReadsEachFieldLikeAtoi) {
    EXPECT_TRUE(stats::dateTextMatches("9//3//27", 9, 3, 27));  // leading digits of each field
    EXPECT_TRUE(stats::dateTextMatches("", 0, 0, 0));           // no digits read as 0
    EXPECT_FALSE(stats::dateTextMatches("20/12/26", 20, 12, 27));
    EXPECT_FALSE(stats::dateTextMatches("20/12", 20, 12, 26));
}

}  // namespace
