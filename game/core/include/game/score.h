// The current and best score, kept in the store in protected form, reconciled with the online
// leaderboard, with the once-per-game announcement of a beaten best score.
#pragma once

inline constexpr const char* kEventPassBestScore = "event_pass_best_score";

class Score {
public:
    static Score* getInstance();

    void resetCurrentScore();
    void increaseCurrentScore(int points);
    int getCurrentScore() const { return currentScore; }
    int getBestScore() const { return bestScore; }
    void checkPassHighScore();
    void saveScore();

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
    static void resetInstanceForTesting();

private:
    Score() = default;
    void load();
    static Score* _instance;
};
