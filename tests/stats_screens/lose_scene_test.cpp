// The game-over overlay over a stand-in board: the rate popup's conditions across games, replay,
// sharing, peeking at the board and the card's size on different screens.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <app/popup_rate.h>
#include <app/screens.h>
#include <engine/director.h>
#include <engine/input.h>
#include <engine/label.h>
#include <engine/random.h>
#include <facades/setting.h>
#include <host/host_bridge.h>
#include <host/local_host.h>
#include <score/score.h>
#include <stats/lose_scene.h>
#include <tracking/tracking_manager.h>

#include "screens_fixture.h"

namespace {

// Plays a finished game through the real director and checks the overlay that follows. endGame()
// stores the scores in the Score singleton, stacks a hidden LoseScene over a board that counts
// touches and makes that scene current; showGameOver() then calls showLose() and lets the entrance
// run. Tests drive the overlay with injected taps, touches and keys, and time passes only as they
// step frames. Outcomes are read from the overlay's accessors, the newGame counter, the board
// counter and the recorded share calls. The helpers look at lose_, so endGame() has to come first.
class LoseSceneTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // Replay is observed as a count here, and the empty scene gives the director something to
        // switch to.
        Screens::get().newGame = [this] {
            ++newGames_;
            return std::make_shared<engine::Scene>();
        };
        // shares() looks calls up by this same class path and method name, so the two must stay
        // equal. The JNI signature (Z)V is one boolean argument and no result.
        LocalHost::registerRecorder(HostBridge::appClassPath("Share"), "showShareJNI", "(Z)V");
    }

    // A game scene at its end: the board under a hidden overlay, as the game scene builds it.
    LoseScene& endGame(int score, int best) {
        // showLose() is told only whether the best was beaten; the figures on the cards come from
        // these two fields.
        Score::getInstance()->currentScore = score;
        Score::getInstance()->bestScore = best;
        scene_ = std::make_shared<engine::Scene>();
        auto board = std::make_shared<engine::Node>();
        auto boardTouch = std::make_shared<engine::TouchListener>();
        // Returning true claims the touch, so a touch that leaks through the overlay is sure to be
        // counted.
        boardTouch->onBegan = [this](const engine::Touch&) {
            ++boardTouches_;
            return true;
        };
        board->addTouchListener(boardTouch);
        scene_->addChild(board);
        lose_ = LoseScene::make();
        lose_->setVisible(false);
        scene_->addChild(lose_, 1000);
        engine::director().replaceScene(scene_);
        frames(1);
        return *lose_;
    }

    // The returned reference is good until the next endGame(), which puts a new overlay in lose_
    // and may destroy the old one.
    LoseScene& showGameOver(int score, int best, bool newBest) {
        LoseScene& lose = endGame(score, best);
        lose.showLose(newBest);
        seconds(0.6f);  // the entrance
        return lose;
    }

    // Searches the overlay's direct children by type, so it gives null until a replay has opened
    // the popup.
    std::shared_ptr<PopupRate> ratePopup() const {
        for (const auto& child : lose_->children())
            if (auto popup = std::dynamic_pointer_cast<PopupRate>(child)) return popup;
        return nullptr;
    }

    std::size_t shares() const {
        return LocalHost::calls(HostBridge::appClassPath("Share"), "showShareJNI").size();
    }

    static void tapAt(engine::Vec2 p) {
        engine::director().injectTap(p);
        frames(1);
    }

    int newGames_ = 0;
    int boardTouches_ = 0;
    std::shared_ptr<engine::Scene> scene_;
    std::shared_ptr<LoseScene> lose_;
};

// One game in a series; the mark it leaves in Setting carries over to the next game of the same
// case.
struct GameEnd {
    int score;
    bool beatBest;  // the game scene marks a beaten best score in Setting
    bool expectOffer;
};

struct RateCase {
    const char* name;
    bool rated;
    std::vector<GameEnd> games;
};

TEST_F(LoseSceneTest, RatePopupIsOfferedOnlyAfterABeatenBestAndAThousandPoints) {
    // In the second case 900 points with a beaten best give no offer but leave the mark set. The
    // next game, 1100 without a new best, uses that mark and is offered the popup; 1300 then finds
    // no mark and gets none.
    const RateCase cases[] = {
        {"best beaten with 1500, then an ordinary game",
         false,
         {{1500, true, true}, {1200, false, false}}},
        {"mark waits for a game over 1000",
         false,
         {{900, true, false}, {1100, false, true}, {1300, false, false}}},
        {"exactly 1000 is not enough", false, {{1000, true, false}, {1001, false, true}}},
        {"a rated player is never asked", true, {{1500, true, false}, {2000, true, false}}},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting is a singleton, so a mark or rating left by the previous case would change this
        // one.
        Setting::getInstance()->bestScorePassed = false;
        Setting::getInstance()->rated = c.rated;
        int game = 0;
        for (const GameEnd& g : c.games) {
            SCOPED_TRACE("game " + std::to_string(++game));
            if (g.beatBest) Setting::getInstance()->bestScorePassed = true;
            // A best of 5000 lies above every ordinary score in the table, so those games do not
            // look like new records.
            LoseScene& lose = endGame(g.score, g.beatBest ? g.score : 5000);
            lose.showLose(g.beatBest);
            // No frame is stepped first: the offer is already decided when showLose() returns.
            EXPECT_EQ(lose.offersRatePopup(), g.expectOffer);
            if (g.expectOffer) {
                // Making the offer spends the mark. Without an offer it is not checked, since a
                // game of too few points must leave it for a later one.
                EXPECT_FALSE(Setting::getInstance()->bestScorePassed);
            }
        }
    }
}

TEST_F(LoseSceneTest, ReplayWithTheOfferWaitsForTheRatePopupToClose) {
    Setting::getInstance()->bestScorePassed = true;
    LoseScene& lose = showGameOver(1500, 1500, true);
    ASSERT_TRUE(lose.offersRatePopup());

    // Drops the sounds of the entrance, so that front() below is the sound of the tap.
    clearSounds();
    tapAt(centreOf(*lose.replayButton()));
    auto popup = ratePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->localZOrder(), 100);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(TrackingManager::GetInstance()->GetCurrentSceneName(), "Rating");
    EXPECT_EQ(TrackingManager::GetInstance()->GetCurrentActionName(), "Replay");
    EXPECT_EQ(played().front(), "button_selected.wav");
    // A replay without the popup starts its game within about 1.5 s, so none after 3 s shows that
    // it is waiting for the popup.
    seconds(3.0f);
    EXPECT_EQ(newGames_, 0);

    popup->hidePopup();
    seconds(3.5f);
    EXPECT_EQ(newGames_, 1);
    EXPECT_NE(engine::director().runningScene(), scene_);
}

// The rate popup's stages from the keys: Enter on REPLAY opens it, Enter answers yes (the first
// answer), Tab and Enter pick a star, and Escape closes the popup; the game-over screen under it
// hears none of these keys, and its replay follows the closing.
TEST_F(LoseSceneTest, RatePopupStagesFromTheKeysAndItsEscapeClosesOnlyThePopup) {
    namespace k = engine::keys;
    // Sends both halves of a stroke with no frame between them.
    auto key = [](int code) {
        engine::director().injectKeyPressed(code);
        engine::director().injectKeyReleased(code);
    };
    Setting::getInstance()->bestScorePassed = true;
    showGameOver(1500, 1500, true);
    key(k::kEnter);
    auto popup = ratePopup();
    ASSERT_NE(popup, nullptr);
    seconds(1.0f);
    ASSERT_EQ(popup->stage(), PopupRate::Stage::Question);
    key(k::kEnter);
    EXPECT_EQ(popup->stage(), PopupRate::Stage::Stars);
    seconds(1.0f);
    key(k::kTab);  // shows the focus on the first star
    EXPECT_EQ(popup->focusRing()->focusedNode(), popup->star(1).get());
    key(k::kTab);
    key(k::kTab);
    // The first Tab only revealed the ring on star 1; the two after it moved it to star 3.
    EXPECT_EQ(popup->focusRing()->focusedNode(), popup->star(3).get());
    key(k::kBack);
    EXPECT_EQ(popup->stage(), PopupRate::Stage::Closing);
    // The closing has only begun here. The new game must come from the popup's end, not from the
    // Escape key itself.
    EXPECT_EQ(newGames_, 0);
    seconds(3.5f);
    EXPECT_EQ(newGames_, 1);
}

// Four requests are made: two taps, the back key and a direct onReplay(). The first removes the
// key handler, and the others must add no further game.
TEST_F(LoseSceneTest, ReplayTwiceAndTheBackKeyStartOneGame) {
    LoseScene& lose = showGameOver(300, 900, false);
    ASSERT_FALSE(lose.offersRatePopup());
    ASSERT_TRUE(lose.hasKeyHandler());
    const engine::Vec2 replay = centreOf(*lose.replayButton());

    tapAt(replay);
    EXPECT_EQ(ratePopup(), nullptr);
    EXPECT_FALSE(lose.hasKeyHandler());
    tapAt(replay);
    engine::director().injectKeyReleased(engine::keys::kBack);
    lose.onReplay();
    seconds(0.8f);
    EXPECT_EQ(newGames_, 0);  // 1.00 to 1.50 s behind the loading overlay
    // About 1.8 s have now passed since the first tap, beyond the latest start at 1.50 s; the 2 s
    // that follow would expose a second game.
    seconds(1.0f);
    EXPECT_EQ(newGames_, 1);
    seconds(2.0f);
    EXPECT_EQ(newGames_, 1);
}

TEST_F(LoseSceneTest, BackKeyReplaysLikeTheButton) {
    showGameOver(300, 900, false);
    clearSounds();
    // Only the release is injected, so the back key has to act on release.
    engine::director().injectKeyReleased(engine::keys::kBack);
    frames(1);
    EXPECT_EQ(played(), std::vector<std::string>{"button_selected.wav"});
    seconds(2.5f);
    EXPECT_EQ(newGames_, 1);
}

// REPLAY has the focus first, then SHARE; Enter or Space presses.
TEST_F(LoseSceneTest, EnterOrSpaceReplayAndTabReachesShare) {
    namespace k = engine::keys;
    struct Case {
        std::vector<int> keys;
        int games;
        std::size_t shares;
    };
    // The first Tab or arrow shows the ring on REPLAY and later ones move it, wrapping at both
    // ends. Three downs go REPLAY, SHARE, REPLAY and start a game; Tab then up goes from REPLAY
    // round to SHARE. Enter or Space alone presses REPLAY before any ring is shown.
    const std::vector<Case> cases = {
        {{k::kEnter}, 1, 0},
        {{k::kSpace}, 1, 0},
        {{k::kTab, k::kTab, k::kEnter}, 0, 1},
        {{k::kArrowDown, k::kArrowDown, k::kArrowDown, k::kEnter}, 1, 0},
        {{k::kTab, k::kArrowUp, k::kSpace}, 0, 1},
    };
    for (const Case& c : cases) {
        // Both counts add up across calls, so they are cleared for each case.
        newGames_ = 0;
        LocalHost::clearCalls();
        showGameOver(300, 900, false);
        for (int code : c.keys) {
            engine::director().injectKeyPressed(code);
            engine::director().injectKeyReleased(code);
        }
        // Long enough for a replay's loading wait to finish, so a count of zero games means that
        // none was started.
        seconds(2.5f);
        EXPECT_EQ(newGames_, c.games) << c.keys.size() << " keys";
        EXPECT_EQ(shares(), c.shares) << c.keys.size() << " keys";
    }
}

TEST_F(LoseSceneTest, FingerLowOnTheScreenShowsTheBoardUntilLifted) {
    LoseScene& lose = showGameOver(300, 900, false);
    const float h = engine::director().designSize().height;
    ASSERT_EQ(lose.title()->displayedOpacity(), 255);

    // On the 1136 high design this touch is at y 113.6, while the later tap is at y 568, outside
    // the peeking zone.
    engine::director().injectTouchBegan({320, 0.1f * h});
    frames(1);
    EXPECT_TRUE(lose.isPeeking());
    EXPECT_EQ(lose.opacity(), 0);
    // The displayed opacity includes what is inherited from the parent, so it shows that the title
    // and card fade along with the overlay.
    EXPECT_EQ(lose.title()->displayedOpacity(), 0);
    EXPECT_EQ(lose.scoreCard()->displayedOpacity(), 0);
    engine::director().injectTouchEnded({320, 0.1f * h});
    frames(1);
    EXPECT_FALSE(lose.isPeeking());
    EXPECT_EQ(lose.opacity(), LoseScene::kShade);
    EXPECT_EQ(lose.title()->displayedOpacity(), 255);

    tapAt({8, 0.5f * h});  // higher up: nothing happens, and the board still hears nothing
    EXPECT_FALSE(lose.isPeeking());
    EXPECT_EQ(lose.opacity(), LoseScene::kShade);
    // Covers the peek as well: even while the board is visible, the overlay keeps touches from it.
    EXPECT_EQ(boardTouches_, 0);
}

TEST_F(LoseSceneTest, NewBestShowsTheScoreOnlyOtherwiseScoreAndBest) {
    LoseScene& best = showGameOver(1234, 1234, true);
    ASSERT_NE(best.newBestCard(), nullptr);
    EXPECT_EQ(best.scoreCard(), nullptr);
    // Only labels directly on the card are gathered, in child order, so the comparison also fixes
    // score before best.
    std::vector<std::string> texts;
    for (const auto& child : best.newBestCard()->children())
        if (auto l = std::dynamic_pointer_cast<engine::Label>(child)) texts.push_back(l->string());
    EXPECT_EQ(texts, std::vector<std::string>{"1234"});

    // This replaces the overlay that best refers to, so best must not be used from here on.
    LoseScene& plain = showGameOver(321, 4567, false);
    ASSERT_NE(plain.scoreCard(), nullptr);
    EXPECT_EQ(plain.newBestCard(), nullptr);
    EXPECT_TRUE(plain.scoreCard()->picture()->hasPicture());
    texts.clear();
    for (const auto& child : plain.scoreCard()->children())
        if (auto l = std::dynamic_pointer_cast<engine::Label>(child)) texts.push_back(l->string());
    EXPECT_EQ(texts, (std::vector<std::string>{"321", "4567"}));
}

TEST_F(LoseSceneTest, RandomCardsCoverTheThreeLayouts) {
    std::set<int> seen;
    // Fixed seeds make the search repeatable. It stops once all three layouts have been seen and
    // fails if 40 seeds do not produce them.
    for (std::uint32_t seed = 0; seed < 40 && seen.size() < 3; ++seed) {
        engine::seedRandom(seed);
        LoseScene& lose = endGame(10, 20);
        lose.showLose(false);
        ASSERT_GE(lose.cardVariant(), 0);
        ASSERT_LT(lose.cardVariant(), 3);
        seen.insert(lose.cardVariant());
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(LoseSceneTest, ShareButtonAndCardShareTheStore) {
    LoseScene& lose = showGameOver(300, 900, false);
    // From here the counts run on through the test: shares go 1, 2, 2 and sounds 1, 2, 3.
    clearSounds();
    tapAt(centreOf(*lose.shareButton()));
    EXPECT_EQ(shares(), 1u);
    EXPECT_EQ(played(), std::vector<std::string>{"button_selected.wav"});

    const engine::Vec2 card = centreOf(*lose.scoreCard());
    tapAt(card);
    EXPECT_EQ(shares(), 2u);
    EXPECT_EQ(played().size(), 2u);

    // Sliding off the card before lifting plays the sound but shares nothing.
    engine::director().injectTouchBegan(card);
    // The lift is low on the screen, yet no peek may start, because this touch began on the card.
    engine::director().injectTouchEnded({card.x, 5});
    frames(1);
    EXPECT_EQ(shares(), 2u);
    EXPECT_EQ(played().size(), 3u);
    EXPECT_FALSE(lose.isPeeking());
}

// A design size with the scales and the title height expected on it.
struct ScreenCase {
    engine::Size design;
    float sizeClass;
    float cardScale;
    float titleShare;  // title y over the height
};

TEST_F(LoseSceneTest, SizeClassAndCardScaleFollowTheScreen) {
    // The second row separates the two scales: 1400 is more than 2 * 640 = 1280, so the card grows
    // to 1.25 while the size class stays 0.8.
    const ScreenCase cases[] = {
        {{640, 1136}, 0.8f, 1.0f, 0.8125f},   // phone
        {{640, 1400}, 0.8f, 1.25f, 0.8125f},  // taller than twice its width
        {{768, 1024}, 1.0f, 1.25f, 0.9f},     // tablet
        {{1024, 1366}, 1.0f, 1.25f, 0.9f},    // tablet by its width
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.design.width) + "x" + std::to_string(c.design.height));
        // Set before the overlay is made, because its layout is worked out for the current design
        // size.
        setDesignSize(c.design);
        LoseScene& lose = showGameOver(300, 900, false);
        // Resting values are compared below, so the entrance gets 0.8 s in all.
        seconds(0.2f);
        EXPECT_FLOAT_EQ(lose.sizeClassScale(), c.sizeClass);
        EXPECT_FLOAT_EQ(lose.scoreCard()->scale(), c.cardScale);
        EXPECT_FLOAT_EQ(lose.shareButton()->scale(), c.sizeClass);
        EXPECT_FLOAT_EQ(lose.title()->position().y, c.titleShare * c.design.height);
        // The resting height depends on the size class: 0.305 * 1136 = 346.48 on the first phone,
        // 0.285 * 1024 = 291.84 on the first tablet.
        const float rest = (c.sizeClass == 1.0f ? 0.285f : 0.305f) * c.design.height;
        EXPECT_NEAR(lose.replayButton()->position().y, rest, 0.01f);
    }
}

TEST_F(LoseSceneTest, ShowingReportsTheGameOverAndBuildsOnce) {
    LoseScene& lose = endGame(300, 900);
    // The name is already reported while the overlay is hidden, before showLose().
    EXPECT_EQ(TrackingManager::GetInstance()->GetCurrentSceneName(), "Game_Over");
    EXPECT_FALSE(lose.isVisible());
    lose.showLose(false);
    EXPECT_TRUE(lose.isVisible());
    ASSERT_NE(lose.title(), nullptr);
    ASSERT_NE(lose.handIcon(), nullptr);
    // No frame has run since showLose(), so these are the entrance's starting values, not the
    // resting ones.
    EXPECT_FLOAT_EQ(lose.replayButton()->scale(), 1.5f);
    EXPECT_FLOAT_EQ(lose.shareButton()->scale(), 0.1f);  // grows in the entrance
    EXPECT_LT(lose.replayButton()->position().y, 0.0f);  // starts below the screen
}

}  // namespace
