// What the rules do with the score: a placement and every cleared cell raise the current score,
// a lost game saves it, and 0.75 s after every move end a beaten best score is announced. The
// game binds it to Score. Main thread only.
#pragma once

class ScoreKeeper {
public:
    virtual ~ScoreKeeper() = default;
    virtual void increaseCurrentScore(int points) = 0;
    virtual int getCurrentScore() const = 0;
    // Stores the current and the best score (a lost game).
    virtual void saveScore() = 0;
    // Announces, once per game, a current score above the best.
    virtual void checkPassHighScore() = 0;
};
