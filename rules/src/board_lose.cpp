// The end of a game: nothing left in the tray fits anywhere on the board.
#include "rules/board_rules.h"

void BoardRules::loseChecking() {
    // Once lost, the game stays lost; a second check must not record the game again.
    if (gameState == kGameLost) return;
    if (anyPieceFits()) return;

    if (pendingPoints_ > 0) {
        // The cells this move cleared still bring their points (up to half a second): the
        // stored best and the history take the score once they are in, or they would trail
        // the score the player sees. The game is over for the player at once all the same.
        gameState = kGameLost;
        lossUnscored_ = true;
        view_.startGameOver();
        store_.setBool(kKeySaveGameData, false);
        store_.flush();
        return;
    }

    score_.saveScore();
    gameState = kGameLost;
    view_.recordFinishedGame(score_.getCurrentScore());
    view_.startGameOver();
    storeScoreThresholds(score_.getCurrentScore());
    store_.setBool(kKeySaveGameData, false);
    store_.flush();
}

void BoardRules::scoreLostGame() {
    lossUnscored_ = false;
    score_.saveScore();
    view_.recordFinishedGame(score_.getCurrentScore());
    storeScoreThresholds(score_.getCurrentScore());
}

void BoardRules::settleLostGame() {
    if (lossUnscored_) scoreLostGame();
}

void BoardRules::storeScoreThresholds(int finalScore) {
    if (finalScore > 1000) {
        store_.setBool(kKeySubscribeOver1000, true);
        store_.flush();
    }
    if (finalScore > 2000) {
        store_.setBool(kKeySubscribeOver2000, true);
        store_.flush();
    }
}
