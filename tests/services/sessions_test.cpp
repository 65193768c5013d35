/*
 * Checks how TrackingManager turns launches, returns to the foreground, finished games and the
 * tutorial into stored counters, analytics events and user properties. Cases that need a past
 * write it straight into the store, move the clock, trigger one method of the manager and compare
 * the events logged with the expected list. A stored counter holds the state before that trigger,
 * so history(9) followed by a foreground makes the tenth session.
 */
#include <algorithm>

#include "engine/store.h"
#include "host/pelvon_utility.h"
#include "services_fixture.h"
#include "tracking/tracking_manager.h"

namespace services_test {
namespace {

class SessionsTest : public ServicesTest {
protected:
    // The stored country and the screen size end up in the Country and Device properties. The host
    // itself answers DE, so seeing Chile shows that the stored country is used.
    void SetUp() override {
        ServicesTest::SetUp();
        engine::store().setString("ip_api_my_country", "Chile");
        manager.Initialize();
        PelvonUtility::updateScreenSize();
    }
    // A history of `sessions` sessions whose first one was on the join day.
    void history(int sessions) {
        // Call history() while the clock is still on the join day, because the date is taken from
        // the current moment; goToDay comes afterwards.
        storeJoinDate();
        engine::store().setInt("launch_session", sessions);
    }
    // Clearing the calls between the two steps leaves only what the return itself logs. A negative
    // number of seconds sets the clock back while away.
    void returnAfter(double seconds) {
        manager.AppEnterBackground();
        clock->advance(seconds);
        LocalHost::clearCalls();
        manager.AppEnterForeground();
    }
    // Each event must reach AppsFlyer and the general services alike.
    std::vector<std::string> logged() {
        const auto special = events(kAppsflyer);
        // EXPECT is needed here: ASSERT returns without a value on failure, which does not compile
        // in a function that returns one.
        EXPECT_EQ(special, events(kFirebase));
        EXPECT_EQ(special, events(kFlurry));
        return special;
    }
    TrackingManager manager;
};

TEST_F(SessionsTest, FirstLaunchStartsTheHistory) {
    LocalHost::clearCalls();
    manager.AppDidFinishLaunching();
    EXPECT_EQ(engine::store().getInt("launch_session"), 1);
    EXPECT_EQ(engine::store().getInt("JoinDate"), static_cast<int>(clock->nowSeconds()));
    auto properties = userProperties();
    // The store keeps the join date in seconds, while the property shows it as year, month and
    // day.
    EXPECT_EQ(properties["JoinDate"], "20240310");
    EXPECT_EQ(properties["Retained_Day"], "NEW");
    EXPECT_EQ(properties["RetainedDays"], "0");
    EXPECT_EQ(properties["Device"], "Phone_360_640");
    EXPECT_EQ(properties["Country"], "Chile");
    EXPECT_EQ(properties["LimitedAdTracking"], "false");
    EXPECT_TRUE(logged().empty());
}

TEST_F(SessionsTest, ANewSessionNeedsThirtyMinutesAway) {
    manager.AppDidFinishLaunching();
    struct Case {
        double minutes;
        int wantSessions;
    };
    // The count carries over from row to row, starting at 1 after the launch: 29 and 29.9 minutes
    // leave it alone, 31 raises it to 2 and exactly 30 raises it to 3, so the limit itself is long
    // enough.
    const Case cases[] = {{29, 1}, {29.9, 1}, {31, 2}, {30, 3}};
    for (const Case& c : cases) {
        returnAfter(c.minutes * 60);
        EXPECT_EQ(engine::store().getInt("launch_session"), c.wantSessions) << c.minutes << " min";
    }
}

TEST_F(SessionsTest, AClockSetBackWhileAwayStartsANewSession) {
    manager.AppDidFinishLaunching();
    struct Case {
        double gapSeconds;
        bool newSession;
    };
    // Each gap is measured from the background call just before it, so the clock changes of
    // earlier rows do not add up. Going back by even a millisecond starts a session, while 0 to
    // 1799 s does not.
    const Case cases[] = {{-1, true},    {-86400, true}, {-0.001, true}, {0, false},
                          {1799, false}, {1800, true},   {-1800, true}};
    for (const Case& c : cases) {
        const int before = engine::store().getInt("launch_session");
        returnAfter(c.gapSeconds);
        EXPECT_EQ(engine::store().getInt("launch_session"), before + (c.newSession ? 1 : 0))
            << c.gapSeconds << " s";
    }
}

TEST_F(SessionsTest, SecondSessionEventsByDay) {
    struct Case {
        int day;
        std::vector<std::string> want;
    };
    // Days count from 0: the d1 event is still due on day 1 and the d2 event on day 2, so day 1
    // gets both. Days 1 and 3 add a retention event of their own; day 2 has none.
    const std::vector<Case> cases = {
        {0, {"open_2nd_session_d1", "open_2nd_session_d2"}},
        {1, {"open_2nd_session_d1", "open_2nd_session_d2", "retained_user_day_1"}},
        {2, {"open_2nd_session_d2"}},
        {3, {"retained_user_day_3"}}};
    for (const Case& c : cases) {
        // The previous row left the clock on another day, so it goes back before history() stores
        // the join date.
        setJoinDay(2024, 3, 10);
        history(1);
        // With the last background time at 0, the foreground call counts as a return after a long
        // absence and starts a session.
        engine::store().setDouble("enter_background_start_time", 0);
        // A retention event is logged once per day number and then remembered in the store;
        // removing the marks keeps the rows independent of each other.
        for (int d : {1, 3}) engine::store().remove("retained_user_day_" + std::to_string(d));
        goToDay(c.day);
        LocalHost::clearCalls();
        manager.AppEnterForeground();
        EXPECT_EQ(logged(), c.want) << "day " << c.day;
    }
}

TEST_F(SessionsTest, TenthSessionEventsByDay) {
    struct Case {
        int day;
        std::vector<std::string> want;
    };
    // On day 2 the tenth session also logs tspu_d3_10; by day 4 that event is no longer due, while
    // start_10th_session still is.
    const std::vector<Case> cases = {{2, {"start_10th_session", "tspu_d3_10"}},
                                     {4, {"start_10th_session"}}};
    for (const Case& c : cases) {
        setJoinDay(2024, 3, 10);
        history(9);
        goToDay(c.day);
        LocalHost::clearCalls();
        manager.AppEnterForeground();
        EXPECT_EQ(logged(), c.want) << "day " << c.day;
    }
}

// The session is counted, from 29 to 30, and the properties are updated, but day 30 has no
// retention event and leaves no mark in the store.
TEST_F(SessionsTest, ThirtiethSessionOnlySetsTheRetentionProperties) {
    history(29);
    goToDay(30);
    LocalHost::clearCalls();
    manager.AppEnterForeground();
    EXPECT_TRUE(logged().empty());
    EXPECT_EQ(engine::store().getInt("launch_session"), 30);
    EXPECT_EQ(userProperties()["Retained_Day"], "LOYAL");
    EXPECT_EQ(userProperties()["RetainedDays"], "30");
    EXPECT_FALSE(engine::store().getBool("retained_user_day_30"));
}

TEST_F(SessionsTest, RetentionDaysAreLoggedOnce) {
    history(3);
    goToDay(7);
    LocalHost::clearCalls();
    manager.AppEnterForeground();
    EXPECT_EQ(logged(), std::vector<std::string>{"retained_user_day_7"});
    EXPECT_EQ(userProperties()["Retained_Day"], "UD7");
    // The second return falls on the same day 7, at 12:31, and does count as a session (3, 4, then
    // 5). The empty list is therefore due to the event having been logged before.
    returnAfter(31 * 60);
    EXPECT_EQ(engine::store().getInt("launch_session"), 5);
    EXPECT_TRUE(logged().empty());
}

// The upper day of a bucket is inclusive: day 7 is still UD7 and day 8 is UD14, day 28 is still
// UD28 and day 29 is the first LOYAL one.
TEST_F(SessionsTest, RetentionBucketFollowsTheDayIndex) {
    struct Case {
        int day;  // calendar days after the join day
        const char* want;
    };
    // Two days back (a clock set back) is day index -1.
    const Case cases[] = {{0, "NEW"},   {1, "UD7"},   {7, "UD7"},    {8, "UD14"}, {14, "UD14"},
                          {15, "UD28"}, {28, "UD28"}, {29, "LOYAL"}, {-2, "UD7"}};
    history(40);
    for (const Case& c : cases) {
        engine::store().setDouble("enter_background_start_time", 0);
        goToDay(c.day);
        manager.AppEnterForeground();
        EXPECT_EQ(userProperties()["Retained_Day"], c.want) << "day " << c.day;
    }
}

TEST_F(SessionsTest, GameMilestones) {
    struct Case {
        int played;  // games finished before this one
        int day;
        std::vector<std::string> want;
    };
    // A row with 4 played checks the fifth game. The first game logs its event on day 1 but no
    // longer on day 2, while the second game still logs on day 9.
    const std::vector<Case> cases = {{0, 1, {"finish_1st_game_d1"}},
                                     {0, 2, {}},
                                     {1, 9, {"finish_2nd_game"}},
                                     {2, 0, {"finish_3rd_game"}},
                                     {3, 0, {}},
                                     {4, 0, {"finish_5th_games"}},
                                     {9, 0, {"finish_10th_games"}},
                                     {39, 0, {"finish_40th_game"}},
                                     {59, 0, {"finish_60th_game"}},
                                     {60, 0, {}}};
    // Stored once, on the join day. Since goToDay sets absolute times, the rows can go from day 9
    // back to day 0.
    storeJoinDate();
    for (const Case& c : cases) {
        engine::store().setInt("finish_game_count", c.played);
        goToDay(c.day);
        LocalHost::clearCalls();
        manager.OnGameCompleted(false);
        EXPECT_EQ(logged(), c.want) << "after " << c.played << " games on day " << c.day;
        EXPECT_EQ(engine::store().getInt("finish_game_count"), c.played + 1);
    }
}

// The game counter stops at 80, while a new best still raises its own counter from 7 to 8. Neither
// logs an event.
TEST_F(SessionsTest, The81stGameOnlyCountsANewBest) {
    engine::store().setInt("finish_game_count", 80);
    engine::store().setInt("break_high_score_count", 7);
    LocalHost::clearCalls();
    manager.OnGameCompleted(true);
    EXPECT_EQ(engine::store().getInt("finish_game_count"), 80);
    EXPECT_EQ(engine::store().getInt("break_high_score_count"), 8);
    EXPECT_TRUE(logged().empty());
}

TEST_F(SessionsTest, TheFifthNewBestIsLoggedAndTheSixthIsNot) {
    // Starting from 20 makes these games 21 and 22, which are no milestones, so the list holds
    // nothing but the event for new bests.
    engine::store().setInt("finish_game_count", 20);
    engine::store().setInt("break_high_score_count", 4);
    LocalHost::clearCalls();
    manager.OnGameCompleted(true);
    EXPECT_EQ(logged(), std::vector<std::string>{"break_5th_newhighscore"});
    LocalHost::clearCalls();
    manager.OnGameCompleted(true);
    EXPECT_TRUE(logged().empty());
}

TEST_F(SessionsTest, TutorialIsLoggedOnce) {
    LocalHost::clearCalls();
    manager.OnTutorialCompleted();
    manager.OnTutorialCompleted();
    EXPECT_EQ(logged(), std::vector<std::string>{"finish_tutorial"});
}

}  // namespace
}  // namespace services_test
