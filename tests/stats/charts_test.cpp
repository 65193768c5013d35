// The chart computations: stepping dates back, the week, month and year walks over a small
// history, the averages, the columns and the axis labels.
#include <gtest/gtest.h>

#include "stats/chart_view.h"
#include "stats_test_support.h"

namespace {

using stats::ChartDate;
using stats::ChartKind;
using stats::HistoryEntry;

TEST(DayStep, MonthEndsYearsAndLeapDays) {
    struct Case {
        ChartDate from, to;
    };
    // Years count from 2000. Year 0 is 2000, a leap year because 400 divides it; year 100 is 2100,
    // which has no 29 February. The last row goes to year -1 and does not wrap round to 99.
    const Case cases[] = {
        {{15, 6, 26}, {14, 6, 26}},  {{1, 1, 27}, {31, 12, 26}}, {{1, 5, 26}, {30, 4, 26}},
        {{1, 8, 26}, {31, 7, 26}},   {{1, 10, 26}, {30, 9, 26}}, {{1, 12, 26}, {30, 11, 26}},
        {{1, 3, 24}, {29, 2, 24}},   {{1, 3, 23}, {28, 2, 23}},  {{1, 3, 0}, {29, 2, 0}},
        {{1, 3, 100}, {28, 2, 100}}, {{1, 1, 0}, {31, 12, -1}},
    };
    for (const Case& c : cases) {
        ChartDate d = c.from;
        stats::decreaseOneDay(d);
        EXPECT_EQ(d, c.to) << c.from.day << "/" << c.from.month << "/" << c.from.year;
    }
}

TEST(DayStep, AYearBackLandsOnTheSameDateOutsideLeapYears) {
    ChartDate d{20, 12, 26};
    for (int i = 0; i < 365; ++i) stats::decreaseOneDay(d);
    EXPECT_EQ(d, (ChartDate{20, 12, 25}));
    // The 366 steps pass over 29 February 2024, so one more step than in a common year is needed
    // to reach 1 March 2023.
    d = {1, 3, 24};
    for (int i = 0; i < 366; ++i) stats::decreaseOneDay(d);
    EXPECT_EQ(d, (ChartDate{1, 3, 23}));
}

// The trailing space is part of the name and shows up in the year labels tested below, such as
// "Dec ". A month outside 1 to 12 gives an empty text.
TEST(MonthNames, ThreeLettersAndASpace) {
    EXPECT_EQ(stats::getMonthName(1), "Jan ");
    EXPECT_EQ(stats::getMonthName(5), "May ");
    EXPECT_EQ(stats::getMonthName(12), "Dec ");
    EXPECT_EQ(stats::getMonthName(0), "");
    EXPECT_EQ(stats::getMonthName(13), "");
}

// The walks take today as an argument, so these tests do not depend on any clock.
const ChartDate kToday{20, 12, 26};

// Days counted back from 20 December 2026, today being day 1.
std::vector<HistoryEntry> fixtureHistory() {
    // Two rows hold different numbers, 400 with 300 and 200 with 150. The expected values below
    // contain 400 and 200, so the charts must use the first number and not the second.
    return {
        {"01/01/25", 7, 7},      // more than a year back: in no view
        {"23/12/25", 9, 9},      // day 363: joins the oldest year block
        {"20/01/26", 11, 11},    // day 335: oldest year block
        {"19/11/26", 400, 300},  // day 32: year block 10, no month slot
        {"21/11/26", 5, 5},      // day 30: first month slot
        {"14/12/26", 100, 100},  // day 7
        {"18/12/26", 200, 150},  // day 3
        {"20/12/26", 300, 300},  // today
    };
}

TEST(ChartWalks, WeekMonthAndYearOverAFixtureHistory) {
    // Slots run from oldest to newest, with today last. In the month, day n back lands in slot 30
    // - n: day 30 in slot 0, day 7 in slot 23 and day 3 in slot 27. The year has blocks of 30
    // days: the newest adds 300 + 200 + 100 + 5 = 605, and the oldest also takes the days left
    // over past 360, 11 + 9 = 20.
    const stats::ChartValues v = stats::calculateChartValues(fixtureHistory(), kToday);
    EXPECT_EQ(v.week, (std::array<int, 7>{100, 0, 0, 0, 200, 0, 300}));
    std::array<int, 30> month{};
    month[0] = 5;
    month[23] = 100;
    month[27] = 200;
    month[29] = 300;
    EXPECT_EQ(v.month, month);
    EXPECT_EQ(v.year, (std::array<int, 12>{20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 400, 605}));

    // Only slots that are not zero count, and the result is truncated: 600 / 3 = 200, 605 / 4 =
    // 151 and 1025 / 3 = 341.
    EXPECT_EQ(stats::averageScore(v.week), 200);
    EXPECT_EQ(stats::averageScore(v.month), 151);
    EXPECT_EQ(stats::averageScore(v.year), 341);
}

TEST(ChartWalks, EmptyAndFutureHistoriesGiveZeros) {
    const stats::ChartValues none = stats::calculateChartValues({}, kToday);
    EXPECT_EQ(none.week, (std::array<int, 7>{}));
    EXPECT_EQ(none.year, (std::array<int, 12>{}));
    // With no filled slot there is nothing to divide by, and the average must be 0.
    EXPECT_EQ(stats::averageScore(none.week), 0);

    // Clock set back below the last entry: that day is in no view, and the days before it
    // still show.
    std::vector<HistoryEntry> ahead = fixtureHistory();
    ahead.push_back({"25/12/26", 50, 50});
    const stats::ChartValues v = stats::calculateChartValues(ahead, kToday);
    const stats::ChartValues inOrder = stats::calculateChartValues(fixtureHistory(), kToday);
    EXPECT_EQ(v.week, inOrder.week);
    EXPECT_EQ(v.month, inOrder.month);
    EXPECT_EQ(v.year, inOrder.year);
}

TEST(ChartWalks, DaysAreFoundByDateWhateverTheOrderAndSharedDatesAddUp) {
    struct Case {
        const char* name;
        std::vector<HistoryEntry> history;
        std::array<int, 7> week;
        int monthSlot27;  // 18/12/26
        int yearSlot11;   // days 1-30
        int yearSlot10;   // days 31-60
    };
    // Expected sums follow from the dates alone. In the fourth case today gets 30 + 4 = 34 and the
    // newest year block 34 + 20 = 54. In the last one 2000000000 twice does not fit an int, so
    // both the day slot and the year block must stop at 2147483647.
    const Case cases[] = {
        // A trip west over midnight: the later zone's today came first, then yesterday's date.
        {"a date after a later one",
         {{"18/12/26", 10, 10}, {"20/12/26", 30, 30}, {"19/12/26", 20, 20}},
         {0, 0, 0, 0, 10, 20, 30},
         10,
         60,
         0},
        {"the whole history backwards",
         {{"20/12/26", 30, 30}, {"18/12/26", 10, 10}, {"14/12/26", 5, 5}, {"19/11/26", 7, 7}},
         {5, 0, 0, 0, 10, 0, 30},
         10,
         45,
         7},
        // Back in the first zone the same day gets a second entry.
        {"two entries for one day",
         {{"18/12/26", 10, 10}, {"20/12/26", 30, 30}, {"18/12/26", 15, 15}},
         {0, 0, 0, 0, 25, 0, 30},
         25,
         55,
         0},
        {"a later entry for today after an earlier day's",
         {{"20/12/26", 30, 30}, {"19/12/26", 20, 20}, {"20/12/26", 4, 4}},
         {0, 0, 0, 0, 0, 20, 34},
         0,
         54,
         0},
        {"a day ahead of today among them",
         {{"18/12/26", 10, 10}, {"22/12/26", 99, 99}, {"20/12/26", 30, 30}},
         {0, 0, 0, 0, 10, 0, 30},
         10,
         40,
         0},
        {"duplicates summing past the integer range",
         {{"20/12/26", 2000000000, 1}, {"20/12/26", 2000000000, 1}},
         {0, 0, 0, 0, 0, 0, 2147483647},
         0,
         2147483647,
         0},
    };
    for (const Case& c : cases) {
        const stats::ChartValues v = stats::calculateChartValues(c.history, kToday);
        EXPECT_EQ(v.week, c.week) << c.name;
        EXPECT_EQ(v.month[27], c.monthSlot27) << c.name;
        // The last slot of the week and the last slot of the month are both today, so they must
        // agree.
        EXPECT_EQ(v.month[29], c.week[6]) << c.name;
        EXPECT_EQ(v.year[11], c.yearSlot11) << c.name;
        EXPECT_EQ(v.year[10], c.yearSlot10) << c.name;
    }
}

TEST(ChartWalks, WeekAcrossALeapDay) {
    const std::vector<HistoryEntry> h = {
        {"28/02/24", 1, 1}, {"29/02/24", 2, 2}, {"02/03/24", 3, 3}};
    // Counting back from 2 March, slot 5 is 1 March, slot 4 is 29 February and slot 3 is 28
    // February. Without the leap day, the entry for the 28th would move to slot 4.
    EXPECT_EQ(stats::calculateWeekVal(h, {2, 3, 24}), (std::array<int, 7>{0, 0, 0, 1, 2, 0, 3}));
}

TEST(ChartWalks, AveragesDoNotOverflow) {
    // The sum, 4000000000, is too big for an int although the average is not. The zero is left out
    // of the count, so the divisor is 2 and not 3.
    const std::array<int, 3> big{2000000000, 2000000000, 0};
    EXPECT_EQ(stats::averageScore(big), 2000000000);
}

TEST(AxisLabels, TheTwentiethOfDecember2026) {
    using Texts = std::vector<std::string>;
    // Labels run from today backwards, unlike the columns. The month view steps 7 days and names
    // the month on its second and last label; the week view names it on the last one; the year
    // view steps three months and adds the year to the last two.
    EXPECT_EQ(stats::axisLabelTexts(ChartKind::Month, kToday),
              (Texts{"20", "Dec 13", "6", "29", "Nov 22"}));
    EXPECT_EQ(stats::axisLabelTexts(ChartKind::Year, kToday),
              (Texts{"Dec ", "Sep ", "Jun 26", "Mar 26"}));
    EXPECT_EQ(stats::axisLabelTexts(ChartKind::Week, kToday),
              (Texts{"20", "19", "18", "17", "16", "15", "Dec 14"}));
    EXPECT_EQ(stats::axisLabelTexts(ChartKind::Week, {3, 3, 24}),
              (Texts{"3", "2", "1", "29", "28", "27", "Feb 26"}));
    EXPECT_EQ(stats::axisLabelTexts(ChartKind::Year, {10, 2, 1}),
              (Texts{"Feb ", "Nov ", "Aug 0", "May 0"}));
}

TEST(ChartView, ColumnsLabelsAndAverageOfEachView) {
    const stats::ChartGeometry g = stats::chartGeometryFor(1000, 500);
    stats::ChartValues v{};
    v.week = {0, 10, 13, 0, 0, 0, 500};  // 10/500 stays at the start height, 13/500 grows
    const stats::ChartView week = stats::makeChartView(ChartKind::Week, v, kToday, g);
    ASSERT_EQ(week.columns.size(), 7u);
    EXPECT_FLOAT_EQ(week.maximum, 500);
    // Seven columns leave six gaps over a width of 830, so the first column stands at 85 and the
    // last at 915.
    EXPECT_FLOAT_EQ(week.spacing, 830.0f / 6);
    EXPECT_FALSE(week.columns[1].grows);
    EXPECT_TRUE(week.columns[2].grows);
    EXPECT_FLOAT_EQ(week.columns[2].targetScaleY, 13.0f / 500);
    EXPECT_TRUE(week.columns[6].grows);
    EXPECT_FLOAT_EQ(week.columns[6].targetScaleY, 1.0f);
    EXPECT_FLOAT_EQ(week.columns[6].x, 85 + 6 * (830.0f / 6));
    EXPECT_FLOAT_EQ(week.columns[0].y, 107.5f);
    EXPECT_FLOAT_EQ(week.columns[0].height, 180);
    EXPECT_FLOAT_EQ(week.columns[0].width, 23);
    // The average is (10 + 13 + 500) / 3 = 174, truncated.
    EXPECT_EQ(week.averageText, "Weekly Average: 174");
    ASSERT_EQ(week.labels.size(), 7u);
    // Label 0 belongs to today and sits at the right end, where column 6 stands. Label steps are
    // whole numbers, 138 here against a column spacing of about 138.33, so labels drift slightly
    // from their columns.
    EXPECT_FLOAT_EQ(week.labels[0].x, 915);
    EXPECT_FLOAT_EQ(week.labels[6].x, 915 - 6 * 138);
    EXPECT_EQ(week.labels[6].text, "Dec 14");

    // Only the week was filled in, so the month and year views below show how a chart with a
    // maximum of 0 is built.
    const stats::ChartView month = stats::makeChartView(ChartKind::Month, v, kToday, g);
    EXPECT_EQ(month.columns.size(), 30u);
    EXPECT_FALSE(month.columns[29].grows);  // all month values are 0: nothing grows
    EXPECT_EQ(month.averageText, "Monthly Average: 0");
    ASSERT_EQ(month.labels.size(), 5u);
    EXPECT_FLOAT_EQ(month.labels[4].x, 915 - 4 * 196);
    EXPECT_FLOAT_EQ(month.columns[0].width, 8.05f);

    const stats::ChartView year = stats::makeChartView(ChartKind::Year, v, kToday, g);
    EXPECT_EQ(year.columns.size(), 12u);
    ASSERT_EQ(year.labels.size(), 4u);
    EXPECT_FLOAT_EQ(year.labels[3].x, 915 - 3 * 225);
    EXPECT_EQ(year.averageText, "Yearly Average: 0");
}

// The screen's path: today is read from the clock each time the charts are asked for.
class ChartsFromHistory : public stats_test::StatsFixture {};

TEST_F(ChartsFromHistory, TodayFollowsTheClock) {
    stats().loadData();
    stats().addNewScore(500);
    stats::ChartValues v = stats().chartValuesForToday();
    EXPECT_EQ(v.week[6], 500);
    EXPECT_EQ(stats::averageScore(v.week), 500);
    // No game is added after the date changes. The same 500 points must move from today's slot to
    // yesterday's, which fails if today is remembered from the first call.
    setDate(2026, 12, 21);
    v = stats().chartValuesForToday();
    EXPECT_EQ(v.week[6], 0);
    EXPECT_EQ(v.week[5], 500);
}

}  // namespace
