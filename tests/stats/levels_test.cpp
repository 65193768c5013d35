// The level ladder: reading the table, the opening plan with its catch-up, the per-frame advance
// of the bar and the information text, over a four-level table (thresholds 0, 100, 300, 600).
#include <gtest/gtest.h>

#include "engine/plist.h"
#include "stats/level_plan.h"
#include "stats_test_support.h"

namespace {

using stats_test::StatsFixture;

class Levels : public StatsFixture {
protected:
    void SetUp() override {
        StatsFixture::SetUp();
        useLevelTable(stats_test::kFourLevels);
        stats().loadLevelData();
        ASSERT_EQ(stats().levelTable().size(), 4u);
    }

    // The level is a row counted from 0. The old score is where the bar starts and the fresh one
    // is where it runs to.
    void store(int level, int old, int fresh) {
        score().resetCurLevel();
        score().pushCurLevel(level);
        score().pushOldScore(old);
        score().pushNewScore(fresh);
    }

    // The percent stays -1 until a frame has run. The frame count is the index of the stopping
    // frame, so a bar that stops at once gives 0.
    struct Run {
        int levelUps = 0;
        int percent = -1;
        int frames = 0;
    };

    // Runs the advance until it stops (bounded, so a fault cannot hang the suite).
    Run runAdvance(stats::LevelBar bar) {
        // The bar is a copy and the caller's stays as it was, but level-ups are still written to
        // the stored level, which the tests read afterwards.
        Run run;
        for (; run.frames < 100000; ++run.frames) {
            stats::LevelAdvance step = stats::advanceLevelBar(bar, stats());
            if (step.levelUp) ++run.levelUps;
            run.percent = step.percent;
            if (step.stopped) break;
        }
        return run;
    }
};

// Bar values are in levels: the fraction is the place within a level, and each whole unit in the
// target is a boundary to cross. An endPercent of -1 belongs to a plan that does not animate.
struct PlanCase {
    const char* what;
    int level, old, fresh;
    int curRow, curNumber, nextRow, nextNumber;
    float start, target, speed;
    bool animates;
    int levelUps, endLevel, endPercent, oldAfter;
};

TEST_F(Levels, OpeningPlanAndAdvance) {
    // In the first case 50 of 100 points gives a start of 0.5. The fresh score 350 lies 50 points
    // into the 300 to 600 level, two boundaries on, so the target is 2 + 50 / 300. Reaching a
    // threshold exactly fills the bar without granting the level, as 300 does from level 1. At the
    // top, the current side shows number 4 with row 2, so number is not always row + 1.
    const PlanCase cases[] = {
        {"two boundaries", 0, 50, 350, 0, 1, 1, 2, 0.5f, 2 + 50 / 300.f, 2.25f, true, 2, 2, 16,
         350},
        {"one boundary", 1, 150, 350, 1, 2, 2, 3, 0.25f, 1 + 50 / 300.f, 1.75f, true, 1, 2, 16,
         350},
        {"catch-up", 0, 350, 350, 2, 3, 3, 4, 50 / 300.f, 50 / 300.f, 1.0f, true, 0, 2, 16, 350},
        {"full bar, no level", 1, 120, 300, 1, 2, 2, 3, 0.1f, 1.0f, 1.75f, true, 0, 1, 100, 300},
        {"capped score", 2, 350, 600, 2, 3, 3, 4, 50 / 300.f, 1.0f, 1.75f, true, 0, 2, 100, 600},
        {"half bar", 0, 0, 50, 0, 1, 1, 2, 0.0f, 0.5f, 1.5f, true, 0, 0, 50, 50},
        {"maximum level", 3, 600, 600, 2, 4, 3, 4, 1.0f, 1.0f, 1.75f, true, 0, 3, 100, 600},
        // The catch-up itself reaches the top: no animation and the old score stays.
        {"catch-up to the top", 2, 601, 600, 2, 4, 3, 4, 1.0f, 1.0f, 1.0f, false, 0, 3, -1, 601},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.what);
        store(c.level, c.old, c.fresh);
        // Making a plan also changes stored values: it raises a level that lags behind the old
        // score, and in the animated cases it replaces the old score with the fresh one. Each case
        // therefore has to store its values again.
        const stats::LevelPlan plan = stats::makeOpeningPlan(stats());
        EXPECT_EQ(plan.current.row, c.curRow);
        EXPECT_EQ(plan.current.number, c.curNumber);
        EXPECT_EQ(plan.current.name, stats().levelTable()[c.curRow].name);
        EXPECT_EQ(plan.next.row, c.nextRow);
        EXPECT_EQ(plan.next.number, c.nextNumber);
        EXPECT_EQ(plan.next.name, stats().levelTable()[c.nextRow].name);
        EXPECT_FLOAT_EQ(plan.start, c.start);
        EXPECT_FLOAT_EQ(plan.target, c.target);
        EXPECT_FLOAT_EQ(plan.speed, c.speed);
        EXPECT_EQ(plan.animates, c.animates);
        EXPECT_EQ(score().getOldScore(), c.oldAfter);
        if (plan.animates) {
            const Run run = runAdvance(stats::levelBarFor(plan));
            EXPECT_EQ(run.levelUps, c.levelUps);
            EXPECT_EQ(run.percent, c.endPercent);
        }
        // This is read after the run because the bar stores each level as it crosses the boundary.
        // When nothing animates, the catch-up in the plan has already stored it.
        EXPECT_EQ(score().getCurLevel(), c.endLevel);
    }
}

TEST_F(Levels, AdvanceReportsBothSidesAtABoundary) {
    store(0, 50, 350);
    stats::LevelBar bar = stats::levelBarFor(stats::makeOpeningPlan(stats()));
    stats::LevelAdvance step;
    // Stops at the first of the two boundaries, so the values below describe level 2 on the way to
    // level 3. The check for a stop keeps the loop from running on if no level-up comes.
    do step = stats::advanceLevelBar(bar, stats());
    while (!step.levelUp && !step.stopped);
    ASSERT_TRUE(step.levelUp);
    EXPECT_EQ(step.current.number, 2);
    EXPECT_EQ(step.current.name, "Level Bronze");
    ASSERT_TRUE(step.nextChanged);
    EXPECT_EQ(step.next.number, 3);
    EXPECT_EQ(step.next.name, "Level Silver");
    // The bar restarts at the level's start and moves one step in the same frame.
    EXPECT_FLOAT_EQ(bar.position, 2.25f * stats::kBarStepPerFrame);
    // Crossing takes one whole level off the target, from 2 + 50 / 300 to 1 + 50 / 300. The
    // subtraction costs float digits, hence the tolerance.
    EXPECT_NEAR(bar.target, 1 + 50 / 300.f, 1e-5);
}

TEST_F(Levels, SecondOpeningWithoutAGameDoesNotMove) {
    store(0, 50, 350);
    runAdvance(stats::levelBarFor(stats::makeOpeningPlan(stats())));
    // The first plan set the old score to 350 and the run raised the level to 2, so both ends of
    // the new bar are at 50 / 300.
    const stats::LevelPlan again = stats::makeOpeningPlan(stats());
    EXPECT_FLOAT_EQ(again.start, again.target);
    EXPECT_EQ(runAdvance(stats::levelBarFor(again)).levelUps, 0);
    EXPECT_EQ(score().getCurLevel(), 2);
}

// Leaving early loses nothing: the next opening catches up to what was shown.
TEST_F(Levels, LeavingEarlyIsCaughtUpNextTime) {
    store(0, 50, 350);
    // The old score is now 350 while the stored level is still 0. That gap is what the second plan
    // finds and closes, without any bar movement.
    stats::makeOpeningPlan(stats());  // screen closed before the bar moved
    EXPECT_EQ(score().getCurLevel(), 0);
    const stats::LevelPlan plan = stats::makeOpeningPlan(stats());
    EXPECT_EQ(score().getCurLevel(), 2);
    EXPECT_EQ(plan.current.number, 3);
    EXPECT_FLOAT_EQ(plan.start, 50 / 300.f);
}

TEST_F(Levels, StoredLevelBeyondTheTableIsTheMaximumState) {
    store(9, 600, 600);
    // Row 9 does not exist in a table of four. The plan must show number 4, increaseLevel() must
    // leave the 9 alone, and the text equals the one for stored level 3 in the next test.
    const stats::LevelPlan plan = stats::makeOpeningPlan(stats());
    EXPECT_TRUE(plan.maxState);
    EXPECT_EQ(plan.next.number, 4);
    stats().increaseLevel();
    EXPECT_EQ(score().getCurLevel(), 9);
    EXPECT_EQ(stats::levelInfoText(stats()).text,
              "\"Get 0 points to achieve\nlevel Gold\"\n\"You currently have\n600 points\"");
}

TEST_F(Levels, InformationText) {
    // Level 1 spans 100 to 300, so 150 points are 150 short of the next level and 50 above the
    // start of this one.
    store(1, 150, 150);
    stats::LevelInfoText info = stats::levelInfoText(stats());
    EXPECT_EQ(info.text,
              "\"Get 150 points to achieve\nlevel Silver\"\n\"You currently have\n50 points\"");
    // Begin and end are offsets into the text, with the end one past the last character. Each
    // range covers the number and the word "points".
    EXPECT_EQ(info.text.substr(info.neededBegin, info.neededEnd - info.neededBegin), "150 points");
    EXPECT_EQ(info.text.substr(info.haveBegin, info.haveEnd - info.haveBegin), "50 points");

    store(3, 600, 600);
    info = stats::levelInfoText(stats());
    EXPECT_EQ(info.text,
              "\"Get 0 points to achieve\nlevel Gold\"\n\"You currently have\n600 points\"");
}

TEST_F(Levels, InformationTextSpeaksOfTheLevelTheBarEndsOn) {
    // The plan leaves the stored level behind the old score; the bar grants the levels later.
    struct Case {
        int level, old, fresh;
        const char* text;
    } const cases[] = {
        {0, 50, 350,
         "\"Get 250 points to achieve\nlevel Gold\"\n\"You currently have\n50 points\""},
        {0, 50, 300,
         "\"Get 0 points to achieve\nlevel Silver\"\n\"You currently have\n200 points\""},
        {1, 150, 600,
         "\"Get 0 points to achieve\nlevel Gold\"\n\"You currently have\n300 points\""},
    };
    // For 350 points the bar ends on row 2, which needs 600 - 350 = 250 and has 350 - 300 = 50.
    // Worked out from the stored level 0, the need would be 100 - 350 = -250, which is why a minus
    // sign is looked for.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        store(c.level, c.old, c.fresh);
        stats::makeOpeningPlan(stats());
        const stats::LevelInfoText info = stats::levelInfoText(stats());
        EXPECT_EQ(info.text, c.text);
        EXPECT_EQ(info.text.find('-'), std::string::npos);
    }
}

TEST_F(Levels, PercentTextTruncates) {
    // Rounding would show 100% for a bar that is not yet full.
    EXPECT_EQ(stats::percentText(0.999f), "99%");
    EXPECT_EQ(stats::percentText(1.0f), "100%");
    EXPECT_EQ(stats::percentText(2 + 50 / 300.f - 2), "16%");
}

TEST_F(Levels, TablesTheArithmeticCannotUseAreRefused) {
    // In order: a root that is no array, a single level, a row without a threshold, two equal
    // thresholds, a name that is a number and a threshold that is not whole. Equal thresholds
    // leave a span of 0, and the bar divides by the span.
    const char* const bad[] = {
        "<plist><dict/></plist>",
        "<plist><array><array><string>Level A</string><integer>0</integer></array></array></plist>",
        "<plist><array><array><string>Level A</string><integer>0</integer></array>"
        "<array><string>Level B</string></array></array></plist>",
        "<plist><array><array><string>Level A</string><integer>5</integer></array>"
        "<array><string>Level B</string><integer>5</integer></array></array></plist>",
        "<plist><array><array><integer>0</integer><integer>0</integer></array>"
        "<array><string>Level B</string><integer>9</integer></array></array></plist>",
        "<plist><array><array><string>Level A</string><real>0.5</real></array>"
        "<array><string>Level B</string><integer>9</integer></array></array></plist>",
    };
    for (const char* xml : bad) {
        SCOPED_TRACE(xml);
        const std::optional<engine::Value> root = engine::parsePlist(xml);
        // Each text is a readable property list, so the refusal must come from parseLevelTable()
        // and not from the parser.
        ASSERT_TRUE(root);
        EXPECT_FALSE(stats::parseLevelTable(*root, "fixture"));
        EXPECT_TRUE(log_.contains("level table fixture not used"));
    }
    // A refused table leaves the level system switched off rather than half working.
    StatsHelper::resetInstanceForTesting();
    // The fixture had already loaded a good table, so the reset above is needed to begin with
    // none.
    useLevelTable(bad[3]);
    stats().loadLevelData();
    EXPECT_FALSE(stats().hasLevelTable());
    EXPECT_FALSE(stats::makeOpeningPlan(stats()).animates);
    EXPECT_TRUE(stats::levelInfoText(stats()).text.empty());
}

TEST_F(Levels, NotAPropertyListIsLoggedAndLeavesTheTable) {
    useLevelTable("not xml at all");
    // There is no reset here, so the four levels from the fixture must survive the failed load.
    stats().loadLevelData();
    EXPECT_TRUE(log_.contains("is not a property list"));
    EXPECT_EQ(stats().levelTable().size(), 4u);
}

// The table the asset generator puts in the build's resources, when it has been built.
TEST(GeneratedLevelTable, LoadsAndSuitsTheArithmetic) {
    const auto path = engine::files().resourceRoot() / "LevelData.plist";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no generated " << path;
    const std::optional<engine::Value> root = engine::readPlist(path.string());
    ASSERT_TRUE(root);
    const std::optional<stats::LevelTable> table = stats::parseLevelTable(*root, path.string());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->front().threshold, 0);
    // "Level " is six characters long, and a longer name leaves something to show after it, as in
    // "level Silver" in the information text.
    for (const stats::LevelRow& row : *table) EXPECT_GT(row.name.size(), 6u) << row.name;
}

}  // namespace
