// Saving the running game as a protected record with its flag, and rebuilding a game from it.
#include <optional>

#include <blockgame/build_settings.h>
#include <engine/log.h>
#include <engine/store.h>

#include "game/main_game.h"
#include "game/saved_game_record.h"
#include "score/score.h"
#include "screen_parts.h"
#include "storage/rncryptor_helper.h"

void MainGame::saveGameData() {
    rules.settleLostGame();  // the app may be killed in the background before more points come
    Score::getInstance()->saveScore();
    RestoredGame game;
    for (int i = 0; i < kBoardCells; ++i) game.values[i] = rules.board[i].value;
    for (int slot = 0; slot < kTraySlots; ++slot) {
        game.inTray[slot] = miniBlockNodes[slot] && miniBlockNodes[slot]->isVisible();
        game.shapeIndex[slot] = rules.miniBlocks[slot].getShapeIndex();
    }
    RNCryptorHelper::storeString(buildSavedGameRecord(game),
                                 blockgame::settings::kSaveGameCipherKey, kKeySaveGame);
    // A lost game keeps the record but is not offered again.
    if (rules.gameState != kGameLost) {
        engine::KeyValueStore& store = engine::store();
        store.setBool(kKeySaveGameData, true);
        store.flush();
    }
}

bool MainGame::loadGameData() {
    placeBoardPicture();
    const std::string record =
        RNCryptorHelper::getString(blockgame::settings::kSaveGameCipherKey, kKeySaveGame);
    std::optional<RestoredGame> game;
    if (record.empty()) {
        engine::logLine("saved game: no readable record, a new game starts");
    } else {
        game = parseSavedGameRecord(record);
    }
    if (!game) {
        engine::store().setBool(kKeySaveGameData, false);
        startNewGameInPlace();
        return false;
    }
    for (int r = 0; r < kBoardSize; ++r) {
        for (int c = 0; c < kBoardSize; ++c) {
            // Restored cells are drawn untinted, unlike those of a new board.
            cellImages[r * kBoardSize + c] =
                newCellImage(r, c, game->values[r * kBoardSize + c] == 1, false);
        }
    }
    rules.restoreGame(*game);
    return true;
}

void MainGame::startNewGameInPlace() {
    // What a new game's scene would do after its buttons and score board exist; the board
    // picture is already there.
    Score::getInstance()->resetCurrentScore();
    currentScoreLabel->setString(scoreText(Score::getInstance()->getCurrentScore()));
    bestScoreLabel->setString(scoreText(Score::getInstance()->getBestScore()));
    boardPicture->removeFromParent();
    mainBlockInit();
    miniBlocksInit();
}
