// The current and best score, kept in the store in protected form, reconciled with the online
// leaderboard, with the once-per-game announcement of a beaten best score. Main thread only.
//
// The first getInstance() loads the scores from whichever of the three stored forms the store
// holds (plain integers, cipherless Base64, enciphered) and rewrites the older two at once.
#pragma once

#include "engine/singleton.h"

inline constexpr const char* kEventPassBestScore = "event_pass_best_score";

class Score {
public:
    static Score* getInstance() { return _instance.get(); }

    // A new game: current 0, and nothing to announce when there is no best score yet.
    void resetCurrentScore();
    void increaseCurrentScore(int points);
    int getCurrentScore() const { return currentScore; }
    int getBestScore() const { return bestScore; }
    // Plays "bonus.wav" and dispatches kEventPassBestScore, once per game, when current > best.
    void checkPassHighScore();
    // Raises the best to the largest of best, current and the leaderboard's score, submits as the
    // leaderboard needs, stores both scores enciphered and flushes.
    void saveScore();

    // Level-system integers, stored for the statistics; each push flushes.
    int getOldScore() const;
    int getNewScore() const;
    int getCurLevel() const;
    void pushOldScore(int value);
    void pushNewScore(int value);
    void pushCurLevel(int step);
    void resetCurLevel();

    bool passedHighScore = false;
    int currentScore = 0;
    int bestScore = 0;

    // Tests only: forget the singleton so the next getInstance() loads from the store again.
    static void resetInstanceForTesting() { _instance.reset(); }

private:
    Score() = default;
    void load();
    static engine::Singleton<Score> _instance;
};
