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

    Score* score = Score::getInstance();
    score->saveScore();
    gameState = 1;
    const int finalScore = score->getCurrentScore();
    view_.recordFinishedGame(finalScore);
    view_.startGameOver();

    engine::KeyValueStore& store = engine::store();
    if (finalScore > 1000) {
        store.setBool(kKeySubscribeOver1000, true);
        store.flush();
    }
    if (finalScore > 2000) {
        store.setBool(kKeySubscribeOver2000, true);
        store.flush();
    }
    store.setBool(kKeySaveGameData, false);
    store.flush();
}
