// The statistics screen as the player meets it: today's score, the three chart views, the
// information popup and leaving back to the opener.
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include <app/screens.h>
#include <engine/director.h>
#include <engine/input.h>
#include <stats/register_stats_screens.h>
#include <stats/statistics_screen.h>
#include <stats/stats_helper.h>
#include <tracking/tracking_manager.h>

#include "screens_fixture.h"

namespace {

// open does not load the history here, so a test writes its file, if it has one, and calls
// loadHistory before opening. The expected dates take today as 20 December 2026.
class StatisticsScreenTest : public ScreensTest {
protected:
    StatisticsScreen& open() {
        showOpener();
        scene_ = StatisticsScreen::createScene("Main_Menu");
        engine::director().pushScene(scene_);
        frames(1);
        // These are EXPECT checks because a failing ASSERT returns without a value, which a
        // function with a return type does not allow.
        EXPECT_EQ(engine::director().runningScene(), scene_);
        auto* screen = dynamic_cast<StatisticsScreen*>(scene_->children().front().get());
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    static int visibleCount(const auto& nodes) {
        // Counts only what is shown, so a view may keep spare nodes hidden without upsetting the
        // number.
        return static_cast<int>(std::count_if(nodes.begin(), nodes.end(),
                                              [](const auto& n) { return n->isVisible(); }));
    }

    static std::vector<std::string> shownLabels(const StatisticsScreen& s) {
        std::vector<std::string> texts;
        for (const auto& l : s.axisLabels())
            if (l->isVisible()) texts.push_back(l->string());
        return texts;
    }

    // The extra frame lets a scene change asked for by the tap take effect before the checks.
    void tap(const engine::Node& node) {
        engine::director().injectTap(centreOf(node));
        frames(1);
    }

    std::shared_ptr<engine::Scene> scene_;
};

TEST_F(StatisticsScreenTest, DayWithoutAGameShowsZeroAndKeepsTodaysColumnDown) {
    // Only days with a score enter the average: (100 + 300) / 2 = 200, not 400 / 7. Columns are
    // scaled to the largest day, so 100 beside 300 stands at a third, and a day without a score
    // keeps the minimum of 0.025.
    writeHistory(R"({"total":300,"data":[{"date":"17/12/26","score":100,"high":100},)"
                 R"({"date":"18/12/26","score":300,"high":300}]})");
    loadHistory();
    StatisticsScreen& s = open();

    EXPECT_EQ(s.todayLabel()->string(), "Today: 0");
    EXPECT_EQ(s.averageLabel()->string(), "Weekly Average: 200");
    EXPECT_EQ(visibleCount(s.columns()), 7);
    // The columns grow for 1.5 s, so 1.6 s puts the checks past the end.
    seconds(1.6f);
    EXPECT_FLOAT_EQ(s.columns()[6]->scaleY(), 0.025f);          // today
    EXPECT_FLOAT_EQ(s.columns()[4]->scaleY(), 1.0f);            // 18 Dec, the largest
    EXPECT_NEAR(s.columns()[3]->scaleY(), 100.0f / 300, 1e-5);  // 17 Dec
    EXPECT_FLOAT_EQ(s.columns()[0]->scaleY(), 0.025f);
    EXPECT_EQ(shownLabels(s),
              (std::vector<std::string>{"20", "19", "18", "17", "16", "15", "Dec 14"}));
}

TEST_F(StatisticsScreenTest, AfterGamesTodayShowsTheDaysSumFromTheHistoryFile) {
    loadHistory();
    // Both games fall on one date and share one entry: score is their sum, 120 + 80, while high
    // keeps the better game.
    StatsHelper::getInstance()->addNewScore(120);
    StatsHelper::getInstance()->addNewScore(80);
    ASSERT_NE(scoreJson().find(R"({"date":"20/12/26","score":200,"high":120})"), std::string::npos)
        << scoreJson();
    StatisticsScreen& s = open();

    EXPECT_EQ(s.todayLabel()->string(), "Today: 200");
    // The column grows from 2.5 % over 1.5 s.
    seconds(0.75f);
    // Only bounds are checked on the way up, so the test does not fix the curve of the growth.
    const float halfway = s.columns()[6]->scaleY();
    EXPECT_GT(halfway, 0.025f);
    EXPECT_LT(halfway, 1.0f);
    seconds(0.8f);
    EXPECT_FLOAT_EQ(s.columns()[6]->scaleY(), 1.0f);
}

TEST_F(StatisticsScreenTest, EachOpeningReadsTheClockAgain) {
    loadHistory();
    StatsHelper::getInstance()->addNewScore(200);
    EXPECT_EQ(open().todayLabel()->string(), "Today: 200");
    engine::director().popScene();
    frames(1);

    // Only the clock moves and the history is not loaded again, so the 200 points slide from
    // today's place, week[6], to week[5] at the next opening.
    setDate(2026, 12, 21);  // the process runs on past midnight
    StatisticsScreen& next = open();
    EXPECT_EQ(next.todayLabel()->string(), "Today: 0");
    EXPECT_EQ(next.chartValues().week[5], 200);
    EXPECT_EQ(shownLabels(next).front(), "21");
}

TEST_F(StatisticsScreenTest, TabsSwitchTheViewItsLabelsAndItsAverage) {
    // 19 Nov lies outside the 30 days that end on 20 Dec, so the month averages (300 + 300) / 2 =
    // 300. The year joins the two December days in one block and averages (600 + 400) / 2 = 500.
    // The week holds only today's 300.
    writeHistory(
        R"({"total":1000,"data":[{"date":"19/11/26","score":400,"high":400},)"
        R"({"date":"10/12/26","score":300,"high":300},{"date":"20/12/26","score":300,"high":300}]})");
    loadHistory();
    StatisticsScreen& s = open();

    tap(*s.tabs()[1]);
    EXPECT_EQ(s.shownChart(), stats::ChartKind::Month);
    EXPECT_EQ(s.averageLabel()->string(), "Monthly Average: 300");
    EXPECT_EQ(shownLabels(s), (std::vector<std::string>{"20", "Dec 13", "6", "29", "Nov 22"}));
    EXPECT_EQ(visibleCount(s.columns()), 30);
    seconds(1.6f);
    EXPECT_FLOAT_EQ(s.columns()[29]->scaleY(), 1.0f);
    EXPECT_FLOAT_EQ(s.columns()[19]->scaleY(), 1.0f);  // 10 Dec
    EXPECT_FLOAT_EQ(s.columns()[0]->scaleY(), 0.025f);

    // Injected without the frame that tap adds, because the columns would have begun to grow and
    // no longer stand at exactly 0.025.
    engine::director().injectTap(centreOf(*s.tabs()[2]));
    // A new view starts its columns from the bottom again.
    EXPECT_FLOAT_EQ(s.columns()[11]->scaleY(), 0.025f);
    EXPECT_FLOAT_EQ(s.columns()[10]->scaleY(), 0.025f);
    seconds(1.6f);
    EXPECT_FLOAT_EQ(s.columns()[11]->scaleY(), 1.0f);
    EXPECT_NEAR(s.columns()[10]->scaleY(), 400.0f / 600, 1e-5);
    EXPECT_EQ(s.shownChart(), stats::ChartKind::Year);
    // 19 Nov is day 32 back from today: the second block from the right.
    EXPECT_EQ(s.chartValues().year[10], 400);
    EXPECT_EQ(s.chartValues().year[11], 600);
    EXPECT_EQ(s.averageLabel()->string(), "Yearly Average: 500");
    EXPECT_EQ(shownLabels(s), (std::vector<std::string>{"Dec ", "Sep ", "Jun 26", "Mar 26"}));
    EXPECT_EQ(visibleCount(s.columns()), 12);

    // Returning from a larger view checks that no extra column or label stays visible.
    tap(*s.tabs()[0]);
    EXPECT_EQ(s.shownChart(), stats::ChartKind::Week);
    EXPECT_EQ(visibleCount(s.columns()), 7);
    EXPECT_EQ(visibleCount(s.axisLabels()), 7);
    EXPECT_EQ(s.averageLabel()->string(), "Weekly Average: 300");
}

TEST_F(StatisticsScreenTest, LevelPanelTogglesThePopupAndTheChartPanelHidesIt) {
    loadHistory();
    StatisticsScreen& s = open();
    ASSERT_FALSE(s.infoPopup()->isVisible());

    // The point is taken once, so the opening and closing taps hit the same spot whatever the
    // popup covers.
    const engine::Vec2 levelPanel = centreOf(*s.levelPanel());
    engine::director().injectTap(levelPanel);
    frames(1);
    EXPECT_TRUE(s.infoPopup()->isVisible());
    engine::director().injectTap(levelPanel);
    frames(1);
    EXPECT_FALSE(s.infoPopup()->isVisible());

    engine::director().injectTap(levelPanel);
    frames(1);
    ASSERT_TRUE(s.infoPopup()->isVisible());
    tap(*s.chartPanel());
    EXPECT_FALSE(s.infoPopup()->isVisible());
    EXPECT_EQ(s.shownChart(), stats::ChartKind::Week);  // the centre is on no tab
}

TEST_F(StatisticsScreenTest, BackKeyRestoresTheOpenersScreenNameOtherKeysOnlyClick) {
    loadHistory();
    // Set before opening, so that the test can see the name replaced by "Statistics" and put back
    // on leaving.
    TrackingManager::GetInstance()->SetCurrentSceneName("Main_Menu");
    open();
    EXPECT_EQ(TrackingManager::GetInstance()->GetCurrentSceneName(), "Statistics");

    clearSounds();
    // A release without a press is enough for the click sound, and the screen must stay.
    engine::director().injectKeyReleased(engine::keys::kSpace);
    frames(1);
    EXPECT_EQ(engine::director().runningScene(), scene_);
    EXPECT_EQ(played(), std::vector<std::string>{"button_selected.wav"});

    engine::director().injectKeyReleased(engine::keys::kBack);
    frames(1);
    EXPECT_NE(engine::director().runningScene(), scene_);
    EXPECT_EQ(engine::director().sceneStackDepth(), 1u);
    EXPECT_EQ(TrackingManager::GetInstance()->GetCurrentSceneName(), "Main_Menu");
}

// The focus starts on the week tab; the order is BACK, WEEK, MONTH, YEAR.
TEST_F(StatisticsScreenTest, TabsAndBackFromTheKeys) {
    namespace k = engine::keys;
    struct Case {
        std::vector<int> keys;
        const char* shown;  // the chart shown, or "left"
    };
    // The first navigation key leaves the focus on WEEK and later ones move it: two tabs reach
    // MONTH, three arrows reach YEAR, and a fourth tab wraps round to BACK. Tab and then back-tab
    // steps from WEEK to BACK.
    const std::vector<Case> cases = {
        {{k::kEnter}, "week"},
        {{k::kTab, k::kTab, k::kEnter}, "month"},
        {{k::kArrowRight, k::kArrowRight, k::kArrowRight, k::kSpace}, "year"},
        {{k::kTab, k::kBackTab, k::kEnter}, "left"},
        {{k::kTab, k::kTab, k::kTab, k::kTab, k::kEnter}, "left"},
    };
    loadHistory();
    for (const Case& c : cases) {
        StatisticsScreen& s = open();
        // A fresh screen already shows the week, so without this tap the first case would pass
        // even if Enter did nothing.
        tap(*s.tabs()[2]);  // start from another chart than the week's
        for (int code : c.keys) {
            engine::director().injectKeyPressed(code);
            engine::director().injectKeyReleased(code);
        }
        frames(1);
        // "left" stands when the keys closed the screen; the chart is read only while the scene is
        // still running.
        std::string shown = "left";
        if (engine::director().runningScene() == scene_) {
            const stats::ChartKind kind = s.shownChart();
            shown = kind == stats::ChartKind::Week    ? "week"
                    : kind == stats::ChartKind::Month ? "month"
                                                      : "year";
        }
        EXPECT_EQ(shown, c.shown) << "case " << c.shown << " after " << c.keys.size() << " keys";
        // A case that left has already popped its scene, and a second pop would take the opener
        // away.
        if (engine::director().runningScene() == scene_) engine::director().popScene();
        frames(1);
    }
}

TEST_F(StatisticsScreenTest, BackButtonPopsWithTheButtonSound) {
    loadHistory();
    TrackingManager::GetInstance()->SetCurrentSceneName("Main_Menu");
    StatisticsScreen& s = open();
    // Cleared after the opening, so that the list holds only what the tap plays and shows that it
    // sounds once.
    clearSounds();
    tap(*s.backButton());
    EXPECT_NE(engine::director().runningScene(), scene_);
    EXPECT_EQ(played(), std::vector<std::string>{"button_selected.wav"});
    EXPECT_EQ(TrackingManager::GetInstance()->GetCurrentSceneName(), "Main_Menu");
}

TEST_F(StatisticsScreenTest, UnreadableHistoryAndUnusableLevelTableStillOpen) {
    writeHistory("{not json");
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // loadHistory reads it. The table has a single level and so no stretch for a bar to cover;
    // hasLevelTable is false for it.
    std::ofstream(dir_ / "res" / "LevelData.plist")
        << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><array>)"
           R"(<array><string>Level Alone</string><integer>0</integer></array></array></plist>)";
    loadHistory();
    ASSERT_FALSE(StatsHelper::getInstance()->hasLevelTable());
    StatisticsScreen& s = open();
    EXPECT_EQ(s.todayLabel()->string(), "Today: 0");
    EXPECT_EQ(s.averageLabel()->string(), "Weekly Average: 0");
    EXPECT_EQ(s.percentLabel()->string(), "0%");
    engine::director().injectTap(centreOf(*s.tabs()[2]));
    // Two seconds outlast both the bar's one-second wait and the columns' growth, so a late update
    // would show in the labels.
    seconds(2.0f);
    EXPECT_EQ(s.averageLabel()->string(), "Yearly Average: 0");
    EXPECT_EQ(s.percentLabel()->string(), "0%");
}

TEST_F(StatisticsScreenTest, RegisteredFactoriesLoadTheHistoryAndBuildTheScreen) {
    // FreshProcess has emptied Screens, so the factories must be registered before they are used.
    registerStatsScreens();
    ASSERT_TRUE(Screens::get().loadHistory);
    ASSERT_TRUE(Screens::get().statistics);
    Screens::get().loadHistory();
    EXPECT_TRUE(StatsHelper::getInstance()->hasHistory());
    EXPECT_TRUE(StatsHelper::getInstance()->hasLevelTable());

    // The factory builds the scene without pushing it, so the screen is examined without running a
    // frame.
    auto scene = Screens::get().statistics();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->childCount(), 1u);
    auto* screen = dynamic_cast<StatisticsScreen*>(scene->children().front().get());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->openerName(), "Main_Menu");
}

}  // namespace
