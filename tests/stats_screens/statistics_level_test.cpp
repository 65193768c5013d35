// The level panel: what the opening shows, the animated bar passing level boundaries, and the
// information popup's text.
#include <memory>
#include <string>

#include <engine/director.h>
#include <engine/label.h>
#include <score/score.h>
#include <stats/statistics_screen.h>
#include <stats/stats_helper.h>

#include "screens_fixture.h"

namespace {

// progress must run before open, because the plan for the bar is made from the old and new scores
// while the screen opens.
class StatisticsLevelTest : public ScreensTest {
protected:
    // Level progress as the game and earlier openings left it (thresholds 0, 100, 300, 600).
    void progress(int level, int oldScore, int newScore) {
        // The level is pushed apart from the scores and need not agree with them: level 0 beside a
        // score of 350 stands for a level-up that was never played out.
        Score* score = Score::getInstance();
        score->resetCurLevel();
        score->pushCurLevel(level);
        score->pushOldScore(oldScore);
        score->pushNewScore(newScore);
    }

    // Loads the level table before the screen is created, then runs one frame so that the pushed
    // scene is running. scene_ keeps the screen alive, so do not use a reference from an earlier
    // call after the next open.
    StatisticsScreen& open() {
        loadHistory();
        showOpener();
        scene_ = StatisticsScreen::createScene("Main_Menu");
        engine::director().pushScene(scene_);
        frames(1);
        return *dynamic_cast<StatisticsScreen*>(scene_->children().front().get());
    }

    static std::string badge(const engine::Sprite& s) {
        auto label = std::dynamic_pointer_cast<engine::Label>(
            s.childByName(StatisticsScreen::kBadgeTextName));
        return label ? label->string() : "<none>";
    }

    std::shared_ptr<engine::Scene> scene_;
};

TEST_F(StatisticsLevelTest, BarWaitsOneSecondThenPassesTwoLevels) {
    // 50 points in the stretch 0 to 100 give the opening 50%. 350 is past both 100 and 300, so the
    // bar fills twice and ends 50 points into the stretch 300 to 600.
    progress(0, 50, 350);
    StatisticsScreen& s = open();
    EXPECT_EQ(s.leftNameLabel()->string(), "Level Stone");
    EXPECT_EQ(s.rightNameLabel()->string(), "Level Bronze");
    EXPECT_EQ(badge(*s.leftBadge()), "1");
    EXPECT_EQ(badge(*s.rightBadge()), "2");
    EXPECT_FLOAT_EQ(s.bar()->scaleX(), 0.5f);
    EXPECT_EQ(s.percentLabel()->string(), "50%");
    EXPECT_EQ(Score::getInstance()->getOldScore(), 350);  // the plan moved it up

    // The frame run by open and these 54 make 55, short of the 60 that the bar waits.
    seconds(0.9f);
    EXPECT_FLOAT_EQ(s.bar()->scaleX(), 0.5f);  // still waiting

    seconds(9.0f);
    EXPECT_EQ(Score::getInstance()->getCurLevel(), 2);
    EXPECT_EQ(s.leftNameLabel()->string(), "Level Silver");
    EXPECT_EQ(s.rightNameLabel()->string(), "Level Gold");
    EXPECT_EQ(badge(*s.leftBadge()), "3");
    EXPECT_EQ(badge(*s.rightBadge()), "4");
    EXPECT_FLOAT_EQ(s.leftNameLabel()->scale(), 1.0f);  // the pop has settled
    // 50 / 300 is 16.67%; the label drops the fraction instead of rounding to 17.
    EXPECT_EQ(s.percentLabel()->string(), "16%");
    EXPECT_NEAR(s.bar()->scaleX(), 50.0f / 300, 0.01f);
}

TEST_F(StatisticsLevelTest, SecondOpeningWithoutAGameDoesNotMoveOrLevelUp) {
    progress(0, 50, 150);
    open();
    seconds(6.0f);
    ASSERT_EQ(Score::getInstance()->getCurLevel(), 1);
    engine::director().popScene();
    frames(1);

    // The first opening moved the old score up to 150, so nothing is left to animate: start and
    // target are both (150 - 100) / (300 - 100) = 0.25.
    StatisticsScreen& again = open();
    EXPECT_FLOAT_EQ(again.levelPlan().start, again.levelPlan().target);
    EXPECT_FLOAT_EQ(again.levelPlan().start, 0.25f);
    seconds(3.0f);
    EXPECT_EQ(Score::getInstance()->getCurLevel(), 1);
    EXPECT_EQ(again.percentLabel()->string(), "25%");
    EXPECT_EQ(again.leftNameLabel()->string(), "Level Bronze");
}

TEST_F(StatisticsLevelTest, LeavingEarlyIsCaughtUpAtTheNextOpening) {
    progress(0, 350, 350);  // an earlier opening was left before its bar finished
    StatisticsScreen& s = open();
    // Old and new score are equal, so the level goes from 0 to 2 during the opening itself,
    // without waiting for the bar.
    EXPECT_EQ(Score::getInstance()->getCurLevel(), 2);
    EXPECT_EQ(s.leftNameLabel()->string(), "Level Silver");
    EXPECT_NEAR(s.bar()->scaleX(), 50.0f / 300, 1e-5);
}

TEST_F(StatisticsLevelTest, MaximumLevelShowsAFullBarAndTheTopNumberTwice) {
    // 600 is the last threshold, so there is no next level and the right badge repeats the left
    // one.
    progress(3, 600, 600);
    StatisticsScreen& s = open();
    EXPECT_EQ(badge(*s.leftBadge()), "4");
    EXPECT_EQ(badge(*s.rightBadge()), "4");
    EXPECT_EQ(s.percentLabel()->string(), "100%");
    seconds(2.0f);
    EXPECT_EQ(s.percentLabel()->string(), "100%");
    EXPECT_EQ(Score::getInstance()->getCurLevel(), 3);
}

TEST_F(StatisticsLevelTest, InformationTextColoursThePointRuns) {
    // The next threshold is 300, which leaves 300 - 150 = 150 points to get; 150 - 100 = 50 were
    // earned within the level.
    progress(1, 150, 150);
    StatisticsScreen& s = open();
    EXPECT_EQ(s.infoText()->string(),
              "\"Get 150 points to achieve\nlevel Silver\"\n\"You currently have\n50 points\"");
    std::string highlighted;
    for (const auto& piece : s.infoText()->pieces())
        if (piece.color == engine::Color4{229, 175, 81, 255}) highlighted += "[" + piece.text + "]";
    EXPECT_EQ(highlighted, "[150 points][50 points]");
}

TEST_F(StatisticsLevelTest, InformationTextAgreesWithTheLevelTheBarEndsOn) {
    progress(0, 50, 350);
    StatisticsScreen& s = open();
    // Counted from the final score: 600 - 350 = 250 points to Gold and 350 - 300 = 50 within
    // Silver, although the bar still starts in level 0.
    const std::string expected =
        "\"Get 250 points to achieve\nlevel Gold\"\n\"You currently have\n50 points\"";
    EXPECT_EQ(s.infoText()->string(), expected);
    seconds(12.0f);
    ASSERT_EQ(Score::getInstance()->getCurLevel(), 2);
    EXPECT_EQ(s.infoText()->string(), expected);
}

TEST_F(StatisticsLevelTest, TabTapReArmsAnEndedBarWithoutMovingIt) {
    progress(0, 50, 60);
    StatisticsScreen& s = open();
    seconds(3.0f);
    // The end value is read back because the later check is for an exact standstill, while the end
    // itself is only known to within 0.01.
    const float ended = s.bar()->scaleX();
    ASSERT_NEAR(ended, 0.6f, 0.01f);
    engine::director().injectTap(centreOf(*s.tabs()[1]));
    seconds(1.0f);
    EXPECT_FLOAT_EQ(s.bar()->scaleX(), ended);
    EXPECT_EQ(s.percentLabel()->string(), "60%");
    EXPECT_EQ(Score::getInstance()->getCurLevel(), 0);
}

}  // namespace
