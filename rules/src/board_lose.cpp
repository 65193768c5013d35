// The end of a game: nothing left in the tray fits anywhere on the board.
#include <engine/store.h>

#include "game/board_rules.h"
#include "game/score.h"

void BoardRules::loseChecking() {
    // Once lost, the game stays lost; a second check must not record the game again.
    if (gameState == 1) return;
    bool anyFits = false;
    for (int slot = 0; slot < kTraySlots; ++slot) {
        if (!miniBlockVisible[slot]) continue;
        // Every position is tried, as the game always has; the cost is tiny.
        for (int row = 0; row < kBoardSize; ++row) {
            for (int column = 0; column < kBoardSize; ++column) {
                if (fixChecking(static_cast<unsigned char>(slot), static_cast<unsigned char>(row),
                                static_cast<unsigned char>(column)))
                    anyFits = true;
            }
        }
    }
    if (anyFits) return;

    engine::KeyValueStore& store = engine::store();
    if (pendingPoints_ > 0) {
        // The cells this move cleared still bring their points (up to half a second): the
        // stored best and the history take the score once they are in, or they would trail
        // the score the player sees. The game is over for the player at once all the same.
        gameState = 1;
        lossUnscored_ = true;
        view_.startGameOver();
        store.setBool(kKeySaveGameData, false);
        store.flush();
        return;
    }

    Score::getInstance()->saveScore();
    gameState = 1;
    view_.recordFinishedGame(Score::getInstance()->getCurrentScore());
    view_.startGameOver();
    storeScoreThresholds(Score::getInstance()->getCurrentScore());
    store.setBool(kKeySaveGameData, false);
    store.flush();
}

void BoardRules::scoreLostGame() {
    lossUnscored_ = false;
    Score* score = Score::getInstance();
    score->saveScore();
    view_.recordFinishedGame(score->getCurrentScore());
    storeScoreThresholds(score->getCurrentScore());
}

void BoardRules::settleLostGame() {
    if (lossUnscored_) scoreLostGame();
}

void BoardRules::storeScoreThresholds(int finalScore) {
    engine::KeyValueStore& store = engine::store();
    if (finalScore > 1000) {
        store.setBool(kKeySubscribeOver1000, true);
        store.flush();
    }
    if (finalScore > 2000) {
        store.setBool(kKeySubscribeOver2000, true);
        store.flush();
    }
}
