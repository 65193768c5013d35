// The leaderboard facade: what it asks the host, depending on the network and the sign-in.
#include "facades/leader_board.h"

#include <blockgame/build_settings.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/events.h"
#include "engine/store.h"
#include "fresh_process.h"
#include "host/local_host.h"
#include "main_loop.h"
#include "play_services_host.h"

namespace {

using test_support::kPlayServicesClass;

// Keeps the host's call log order and repeats, so a test can compare the whole sequence and an
// extra or misplaced call fails it.
std::vector<std::string> methodsCalled() {
    std::vector<std::string> names;
    for (const auto& call : LocalHost::calls(kPlayServicesClass)) names.push_back(call.method);
    return names;
}

// The host's answers are plain fields, so a test changes the network or the sign-in between two
// calls without building a new fixture. Members are constructed in declaration order, so env
// exists before host and outlives it.
class LeaderBoardTest : public ::testing::Test {
protected:
    test_support::FreshProcess env;
    test_support::PlayServicesHost host;
};

TEST_F(LeaderBoardTest, OnlineScoreOnlyWhenSignedIn) {
    // A real score is on offer from the start, so the -1 below can only come from the sign-in
    // check.
    host.onlineScore = 1234;
    host.signedIn = false;
    EXPECT_EQ(LeaderBoard::getOnlineScore(), -1);
    EXPECT_TRUE(LocalHost::calls(kPlayServicesClass, "getScore").empty());

    host.signedIn = true;
    EXPECT_EQ(LeaderBoard::getOnlineScore(), 1234);
    // The log is not cleared after the signed-out half, so a count of one covers both halves.
    const auto calls = LocalHost::calls(kPlayServicesClass, "getScore");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (HostArgs{std::string(blockgame::settings::kLeaderboardId)}));
}

TEST_F(LeaderBoardTest, SendScoreStoresWhetherItReachedTheHost) {
    // Both the network and the sign-in are needed: each of the first two rows takes away one of
    // them, and the last has both.
    struct Case {
        const char* label;
        bool online;
        bool signedIn;
        bool sent;
    };
    for (const Case c :
         {Case{"offline", false, true, false}, Case{"signed out", true, false, false},
          Case{"online and signed in", true, true, true}}) {
        SCOPED_TRACE(c.label);
        host.online = c.online;
        host.signedIn = c.signedIn;
        // The log accumulates across rounds. Without this, the counts below would include earlier
        // rows.
        LocalHost::clearCalls();
        LeaderBoard::sendScore(777);
        EXPECT_EQ(LeaderBoard::mIsSentSuccess, c.sent);
        // Rereads the store from its file, so the next check sees what sendScore left on disk and
        // not a value still held in memory.
        env.restart();  // flushed
        // The default is the opposite of what is expected, so a missing key fails. For "offline",
        // sent is false and the default is true: only a stored false passes.
        EXPECT_EQ(engine::store().getBool("key_leaderboard_send_score_success", !c.sent), c.sent);
        const auto submitted = LocalHost::calls(kPlayServicesClass, "submitScore");
        // Asserted, not just expected, because the next step indexes the first entry.
        ASSERT_EQ(submitted.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(submitted[0].args,
                      (HostArgs{std::string(blockgame::settings::kLeaderboardId), 777}));
        }
    }
}

TEST_F(LeaderBoardTest, OfflineLeaderboardShowsTheMessageBoxAndAsksNothing) {
    host.online = false;
    // Signed in on purpose, so the missing network is the only reason left for not showing the
    // leaderboard.
    host.signedIn = true;
    LeaderBoard::showLeaderBoard();
    ASSERT_EQ(env.system->messageBoxes.size(), 1u);
    EXPECT_EQ(env.system->messageBoxes[0].title, "Alert!");
    EXPECT_EQ(env.system->messageBoxes[0].message,
              "There's no internet available, please check again later!");
    // Not even isSignedIn is asked: the network check comes first and ends the call.
    EXPECT_TRUE(methodsCalled().empty());
}

TEST_F(LeaderBoardTest, OnlineLeaderboardShowsOrSignsIn) {
    host.signedIn = true;
    LeaderBoard::showLeaderBoard();
    // The sign-in question comes first and its answer picks the second call: true leads to
    // showLeaderboard, false to gameServicesSignIn.
    EXPECT_EQ(methodsCalled(), (std::vector<std::string>{"isSignedIn", "showLeaderboard"}));
    EXPECT_EQ(LocalHost::calls(kPlayServicesClass, "showLeaderboard")[0].args,
              (HostArgs{std::string(blockgame::settings::kLeaderboardId)}));

    LocalHost::clearCalls();
    host.signedIn = false;
    LeaderBoard::showLeaderBoard();
    EXPECT_EQ(methodsCalled(), (std::vector<std::string>{"isSignedIn", "gameServicesSignIn"}));
    // The boxes are not cleared between the halves, so this covers both the shown leaderboard and
    // the sign-in.
    EXPECT_TRUE(env.system->messageBoxes.empty());
}

TEST_F(LeaderBoardTest, AuthenticateSignsInOnlyWhenOnlineAndSignedOut) {
    struct Case {
        bool online;
        bool signedIn;
        bool signsIn;
    };
    for (const Case c :
         {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        // The label is two digits, online then signed in: "10" is the online, signed-out row, the
        // one that must sign in.
        SCOPED_TRACE(std::to_string(c.online) + std::to_string(c.signedIn));
        host.online = c.online;
        host.signedIn = c.signedIn;
        LocalHost::clearCalls();
        LeaderBoard::authenticate();
        EXPECT_EQ(LocalHost::calls(kPlayServicesClass, "gameServicesSignIn").size(),
                  c.signsIn ? 1u : 0u);
    }
}

TEST_F(LeaderBoardTest, WithoutTheHostNothingIsSentAndScoreIsMinusOne) {
    // Takes away what the fixture's host had set up, so the facade has to fall back on its own
    // answers: not signed in, -1 and not sent.
    LocalHost::clear();
    EXPECT_FALSE(LeaderBoard::isSignedIn());
    EXPECT_EQ(LeaderBoard::getOnlineScore(), -1);
    LeaderBoard::sendScore(5);
    EXPECT_FALSE(LeaderBoard::mIsSentSuccess);
}

// The listener stores the thread of each delivery, so the size of events counts deliveries and
// each entry tells where one ran.
class SignInCallbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::runFrames(1);  // drain leftovers of other tests
        // The lambda captures this, so the listener must not outlive the fixture. The id kept here
        // is what TearDown needs to remove it.
        id = engine::eventDispatcher().addCustomListener(
            kEventPlayServicesSignInSuccess,
            [this](const engine::CustomEvent&) { events.push_back(std::this_thread::get_id()); });
    }
    void TearDown() override { engine::eventDispatcher().removeListener(id); }

    engine::EventDispatcher::ListenerId id = 0;
    std::vector<std::thread::id> events;
};

TEST_F(SignInCallbackTest, SuccessFromAHostThreadArrivesOnTheMainThread) {
    std::thread hostThread([] { onSignInCallback(true); });
    // Joined before events is read: the callback has then finished, so the empty list is no matter
    // of timing, and no two threads touch the vector at once.
    hostThread.join();
    EXPECT_TRUE(events.empty());  // only posted so far
    test_support::runFrames(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::this_thread::get_id());
    // A second frame shows that the posted event was used up by the first and is not delivered
    // again.
    test_support::runFrames(1);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(SignInCallbackTest, FailureDispatchesNothing) {
    std::thread hostThread([] { onSignInCallback(false); });
    hostThread.join();
    // The frame gives a wrongly posted event its chance to arrive. Without it the list would be
    // empty either way.
    test_support::runFrames(1);
    EXPECT_TRUE(events.empty());
}

}  // namespace
