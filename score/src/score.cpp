/*
 * Keeps the current and best score in memory during a game and writes them to the store only in
 * saveScore, which first settles the best score with the leaderboard. Loading ends in the same
 * saveScore when it finds an older stored form. The level-system integers bypass the members and
 * go straight to the store.
 */
#include "score/score.h"

#include <blockgame/build_settings.h>

#include "engine/events.h"
#include "engine/store.h"
#include "facades/leader_board.h"
#include "facades/setting.h"
#include "storage/rncryptor_helper.h"

namespace {

constexpr const char* kCurrentEncrypt = "key_score_current_encrypt";
constexpr const char* kBestEncrypt = "key_score_best_encrypt";
constexpr const char* kUseNewEncrypt = "KEY_IS_USE_NEW_ENCRYPT";
constexpr const char* kUseRNCryptor = "KEY_IS_USE_RNCRYPTOR_ENCRYPT";
constexpr const char* kCurrentPlain = "key_score_current";
constexpr const char* kBestPlain = "key_score_best";
constexpr const char* kOldScore = "key_old_score";
constexpr const char* kNewScore = "key_new_score";
constexpr const char* kCurLevel = "key_cur_level";

// Online scores above this are worth submitting again although the local best did not move.
constexpr int kResubmitAbove = 500;

}  // namespace

constinit engine::Singleton<Score> Score::_instance{[] {
    auto* score = new Score();
    score->load();
    return score;
}};

void Score::load() {
    auto& store = engine::store();
    const std::string key = blockgame::settings::kScoreCipherKey;
    // This flag must be tested first: saveScore sets both flags, and both encoded forms use the
    // same two store keys, so only the flags tell which decoder fits.
    if (store.getBool(kUseRNCryptor)) {
        currentScore = RNCryptorHelper::getInteger(key, kCurrentEncrypt);
        bestScore = RNCryptorHelper::getInteger(key, kBestEncrypt);
        return;
    }
    if (store.getBool(kUseNewEncrypt)) {
        currentScore = RNCryptorHelper::decodeGeneration2(store.getString(kCurrentEncrypt));
        bestScore = RNCryptorHelper::decodeGeneration2(store.getString(kBestEncrypt));
    } else {
        currentScore = store.getInt(kCurrentPlain, 0);
        bestScore = store.getInt(kBestPlain, 0);
    }
    // Older stores move to the current form the first time the scores are used.
    saveScore();
}

// Changes memory only; the stored current score stays as it was until the next saveScore.
void Score::resetCurrentScore() {
    currentScore = 0;
    // With no best score to beat there is nothing to announce.
    passedHighScore = bestScore == 0;
}

void Score::increaseCurrentScore(int points) {
    currentScore += points;
}

// Has to run before saveScore, which raises the best to the current score and so leaves nothing to
// pass. The flag is set before the dispatch, so a listener that calls back in here returns at
// once.
void Score::checkPassHighScore() {
    if (currentScore <= bestScore || passedHighScore) return;
    passedHighScore = true;
    Setting::getInstance()->playEffect("bonus.wav");
    engine::eventDispatcher().dispatchCustomEvent(kEventPassBestScore);
}

void Score::saveScore() {
    const bool passed = bestScore < currentScore;
    if (passed) {
        bestScore = currentScore;
        LeaderBoard::sendScore(currentScore);
    }
    // The online score is compared with the best already raised by this game.
    const int online = LeaderBoard::getOnlineScore();
    if (bestScore < online) {
        bestScore = online;
        // With best 400, current 300 and online 700, the best becomes 700 and is sent back; online
        // 450 would be adopted without sending.
        if (!passed && online > kResubmitAbove) LeaderBoard::sendScore(online);
    } else if (bestScore > online) {
        LeaderBoard::sendScore(bestScore);
    } else if (!passed && bestScore > kResubmitAbove) {
        // Reached only when local and online scores are equal; above the limit the score is sent
        // again even so.
        LeaderBoard::sendScore(bestScore);
    }

    // The flags follow the values, and the flush comes last so that it covers both.
    const std::string key = blockgame::settings::kScoreCipherKey;
    RNCryptorHelper::storeInteger(currentScore, key, kCurrentEncrypt);
    RNCryptorHelper::storeInteger(bestScore, key, kBestEncrypt);
    auto& store = engine::store();
    store.setBool(kUseNewEncrypt, true);
    store.setBool(kUseRNCryptor, true);
    store.flush();
}

int Score::getOldScore() const {
    return engine::store().getInt(kOldScore, 0);
}
int Score::getNewScore() const {
    return engine::store().getInt(kNewScore, 0);
}
int Score::getCurLevel() const {
    return engine::store().getInt(kCurLevel, 0);
}

void Score::pushOldScore(int value) {
    engine::store().setInt(kOldScore, value);
    engine::store().flush();
}

void Score::pushNewScore(int value) {
    engine::store().setInt(kNewScore, value);
    engine::store().flush();
}

// Adds to the stored level instead of replacing it: a stored 3 and a step of 2 give 5.
void Score::pushCurLevel(int step) {
    auto& store = engine::store();
    store.setInt(kCurLevel, store.getInt(kCurLevel, 0) + step);
    store.flush();
}

void Score::resetCurLevel() {
    engine::store().setInt(kCurLevel, 0);
    engine::store().flush();
}
