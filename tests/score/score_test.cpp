// The score keeper: loading every stored generation, reconciling with the leaderboard, the
// once-per-game announcement and the level integers.
#include "score/score.h"

#include <blockgame/build_settings.h>
#include <gtest/gtest.h>

#include "engine/events.h"
#include "engine/store.h"
#include "facades/leader_board.h"
#include "facades/setting.h"
#include "fresh_process.h"
#include "host/local_host.h"
#include "play_services_host.h"
#include "storage/base64.h"
#include "storage/rncryptor_helper.h"
#include "storage/xxtea.h"

namespace {

const std::string kKey = blockgame::settings::kScoreCipherKey;

// Gives each test its own process environment and counts best-score announcements through a
// listener on the global dispatcher. The stored scores are read back through the cipher helper,
// past the Score object, so a check on them proves what was written and not what the object
// remembers.
class ScoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The callback captures this fixture, so TearDown has to remove it before the fixture is
        // gone.
        listener = engine::eventDispatcher().addCustomListener(
            kEventPassBestScore, [this](const engine::CustomEvent&) { ++announcements; });
    }
    void TearDown() override { engine::eventDispatcher().removeListener(listener); }

    engine::KeyValueStore& store() { return engine::store(); }
    int storedCurrent() { return RNCryptorHelper::getInteger(kKey, "key_score_current_encrypt"); }
    int storedBest() { return RNCryptorHelper::getInteger(kKey, "key_score_best_encrypt"); }
    // Both format flags and both per-key update flags must be set; a score that was converted
    // without its flag would be read in the wrong form at the next start.
    void expectGeneration3() {
        EXPECT_TRUE(store().getBool("KEY_IS_USE_NEW_ENCRYPT"));
        EXPECT_TRUE(store().getBool("KEY_IS_USE_RNCRYPTOR_ENCRYPT"));
        EXPECT_TRUE(store().getBool("Updated_key_score_current_encrypt"));
        EXPECT_TRUE(store().getBool("Updated_key_score_best_encrypt"));
    }

    test_support::FreshProcess env;
    engine::EventDispatcher::ListenerId listener = 0;
    int announcements = 0;
};

// Loading alone must write the zeros and the flags: no save is called before the restart.
TEST_F(ScoreTest, FreshInstallWritesGeneration3ZerosAtOnce) {
    Score* score = Score::getInstance();
    EXPECT_EQ(score->getCurrentScore(), 0);
    EXPECT_EQ(score->getBestScore(), 0);
    // Flushed: a restart sees it.
    env.restart();
    expectGeneration3();
    EXPECT_TRUE(store().has("key_score_best_encrypt"));
    EXPECT_EQ(storedCurrent(), 0);
    EXPECT_EQ(storedBest(), 0);
}

// Plain integers with no format flag are the oldest form. Loading them converts both scores at
// once, without a save.
TEST_F(ScoreTest, Generation1IsReadAndRewritten) {
    store().setInt("key_score_best", 850);
    store().setInt("key_score_current", 120);
    Score* score = Score::getInstance();
    EXPECT_EQ(score->getBestScore(), 850);
    EXPECT_EQ(score->getCurrentScore(), 120);
    env.restart();
    expectGeneration3();
    EXPECT_EQ(storedBest(), 850);
    EXPECT_EQ(storedCurrent(), 120);

    // The next process reads the new form and ignores the old keys.
    store().setInt("key_score_best", 5);
    // The Score object outlives env.restart(), so it is dropped by hand to make the next
    // getInstance() load from the store again. The 5 planted under the old key must lose to the
    // converted 850.
    Score::resetInstanceForTesting();
    EXPECT_EQ(Score::getInstance()->getBestScore(), 850);
}

// The second form is Base64 over the decimal text, marked by the first flag while the second is
// still unset.
TEST_F(ScoreTest, Generation2IsDecodedAndRewritten) {
    store().setBool("KEY_IS_USE_NEW_ENCRYPT", true);
    store().setString("key_score_current_encrypt", Base64::encode(std::string_view("370")));
    store().setString("key_score_best_encrypt", Base64::encode(std::string_view("900")));
    Score* score = Score::getInstance();
    EXPECT_EQ(score->getCurrentScore(), 370);
    EXPECT_EQ(score->getBestScore(), 900);
    env.restart();
    expectGeneration3();
    EXPECT_EQ(storedCurrent(), 370);
    EXPECT_EQ(storedBest(), 900);
}

TEST_F(ScoreTest, Generation3WithFourByteKeyIsReadAndLeftAsItIs) {
    // The best score is encrypted with just the first four bytes of the key. No update flag is
    // stored for it, and that absence is what tells this form from the newer one.
    const std::string oldBest = Base64::encode(xxtea_encrypt("640", kKey.substr(0, 4)));
    store().setBool("KEY_IS_USE_RNCRYPTOR_ENCRYPT", true);
    store().setString("key_score_best_encrypt", oldBest);
    RNCryptorHelper::storeInteger(55, kKey, "key_score_current_encrypt");
    Score* score = Score::getInstance();
    EXPECT_EQ(score->getBestScore(), 640);
    EXPECT_EQ(score->getCurrentScore(), 55);
    // Loading must not rewrite this form: the stored text stays byte for byte the same and the
    // update flag stays absent.
    EXPECT_EQ(store().getString("key_score_best_encrypt"), oldBest);
    EXPECT_FALSE(store().has("Updated_key_score_best_encrypt"));
}

TEST_F(ScoreTest, DamagedScoresReadAsZero) {
    store().setBool("KEY_IS_USE_RNCRYPTOR_ENCRYPT", true);
    store().setBool("Updated_key_score_best_encrypt", true);
    // The exclamation mark is outside the Base64 alphabet, so the text cannot be decoded even
    // though the flags announce the newest form. The load has to fall back to 0.
    store().setString("key_score_best_encrypt", "garbage!");
    EXPECT_EQ(Score::getInstance()->getBestScore(), 0);
}

TEST_F(ScoreTest, BeatenBestIsAnnouncedOncePerGame) {
    store().setInt("key_score_best", 300);
    Score* score = Score::getInstance();
    score->resetCurrentScore();
    // Reaching 300 equals the best and does not beat it, so the check stays quiet. The next point,
    // 301, is the first to announce.
    score->increaseCurrentScore(300);
    score->checkPassHighScore();
    EXPECT_EQ(announcements, 0);

    score->increaseCurrentScore(1);
    score->checkPassHighScore();
    score->checkPassHighScore();
    score->increaseCurrentScore(50);
    score->checkPassHighScore();
    EXPECT_EQ(announcements, 1);
    EXPECT_TRUE(score->passedHighScore);
    // Three checks above the best still give one sound, because passedHighScore stays set until
    // the score is reset.
    EXPECT_EQ(env.audio->played(), std::vector<std::string>{"bonus.wav"});

    // A new game may announce again.
    score->saveScore();
    score->resetCurrentScore();
    EXPECT_FALSE(score->passedHighScore);
    // The save raised the best to 300 + 1 + 50 = 351, so 352 is the lowest score that beats it.
    score->increaseCurrentScore(352);
    score->checkPassHighScore();
    EXPECT_EQ(announcements, 2);
}

TEST_F(ScoreTest, FirstGameEverAnnouncesNothing) {
    Score* score = Score::getInstance();
    score->resetCurrentScore();
    // With a best of 0 the reset sets the flag at once, as if the announcement had been made, and
    // even 5000 points then pass in silence.
    EXPECT_TRUE(score->passedHighScore);
    score->increaseCurrentScore(5000);
    score->checkPassHighScore();
    EXPECT_EQ(announcements, 0);
    EXPECT_TRUE(env.audio->played().empty());
}

TEST_F(ScoreTest, AnnouncementIsSilentWithTheSoundOff) {
    store().setInt("key_score_best", 10);
    // The background music setting also governs the bonus sound. The event is still sent; just the
    // sound is left out.
    Setting::getInstance()->setEnableMusicBackground(false);
    Score* score = Score::getInstance();
    score->resetCurrentScore();
    score->increaseCurrentScore(11);
    score->checkPassHighScore();
    EXPECT_EQ(announcements, 1);
    EXPECT_TRUE(env.audio->played().empty());
}

// One row of the save table: the state of the host and both scores before the save, then the best
// score, the submissions and the sent flag expected after it.
struct SaveCase {
    const char* label;
    bool online;
    bool signedIn;
    int onlineScore;
    int best;
    int current;
    int expectedBest;
    std::vector<int> expectedSubmissions;
    bool expectedSentFlag;
};

// The best becomes the largest of the local best, the current score and, when signed in, the
// online score. What is submitted can differ from it: with best 700, current 800 and online 2000,
// the best becomes 2000 but 800 is sent, because the game passed the local best. Otherwise the
// reconciled best is sent if it is above 500, so 501 goes out and 500 does not. The sent flag
// still ends true when online and signed in with nothing to send.
TEST_F(ScoreTest, SaveReconcilesWithTheLeaderboard) {
    const std::vector<SaveCase> cases = {
        {"signed out, current below best", true, false, 0, 700, 300, 700, {}, false},
        {"signed out, current above best", true, false, 0, 700, 900, 900, {}, false},
        {"offline, signed in", false, true, 2000, 700, 300, 2000, {}, false},
        {"online 2000 above best 700", true, true, 2000, 700, 300, 2000, {2000}, true},
        {"online 2000, game passed local best", true, true, 2000, 700, 800, 2000, {800}, true},
        {"best above online", true, true, 300, 700, 100, 700, {700}, true},
        {"equal and above 500", true, true, 700, 700, 100, 700, {700}, true},
        {"equal, 500 or less", true, true, 400, 400, 100, 400, {}, true},
        {"online 501 above best", true, true, 501, 100, 0, 501, {501}, true},
        {"online 500 above best", true, true, 500, 100, 0, 500, {}, true},
        {"passed, equal to online", true, true, 900, 700, 900, 900, {900}, true},
    };
    Score* score = Score::getInstance();
    test_support::PlayServicesHost host;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        host.online = c.online;
        host.signedIn = c.signedIn;
        host.onlineScore = c.onlineScore;
        score->bestScore = c.best;
        score->currentScore = c.current;
        // Starts as true, so the rows that expect false prove that the save cleared it.
        LeaderBoard::mIsSentSuccess = true;
        // Drops the calls of the previous row, so the submissions counted below belong to this
        // one.
        LocalHost::clearCalls();

        score->saveScore();

        EXPECT_EQ(score->getBestScore(), c.expectedBest);
        EXPECT_EQ(score->getCurrentScore(), c.current);
        EXPECT_EQ(test_support::PlayServicesHost::submitted(), c.expectedSubmissions);
        for (const auto& call : LocalHost::calls(test_support::kPlayServicesClass, "submitScore")) {
            EXPECT_EQ(std::get<std::string>(call.args.at(0)), blockgame::settings::kLeaderboardId);
        }
        // The fallback is the opposite of the expected value, so a key that was never written
        // fails the check too.
        EXPECT_EQ(store().getBool("key_leaderboard_send_score_success", !c.expectedSentFlag),
                  c.expectedSentFlag);
        // Reading after a restart shows that the save flushed both scores. The Score object stays,
        // and the next row sets its fields afresh.
        env.restart();
        EXPECT_EQ(storedBest(), c.expectedBest);
        EXPECT_EQ(storedCurrent(), c.current);
    }
}

TEST_F(ScoreTest, LevelIntegersAreStoredAndFlushed) {
    Score* score = Score::getInstance();
    EXPECT_EQ(score->getCurLevel(), 0);
    score->pushCurLevel(1);
    // A push adds to the stored level: 0 + 1 + 1 gives the 2 expected below.
    score->pushCurLevel(1);
    score->pushOldScore(1200);
    score->pushNewScore(1450);
    env.restart();
    EXPECT_EQ(store().getInt("key_cur_level"), 2);
    EXPECT_EQ(score->getCurLevel(), 2);
    EXPECT_EQ(score->getOldScore(), 1200);
    EXPECT_EQ(score->getNewScore(), 1450);
    score->resetCurLevel();
    env.restart();
    EXPECT_EQ(score->getCurLevel(), 0);
    // The reset stores a zero and keeps the key.
    EXPECT_TRUE(store().has("key_cur_level"));
}

}  // namespace
