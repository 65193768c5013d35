#include "move_report.h"

#include <game/main_game.h>
#include <game/running_game.h>

namespace desktop {

namespace {

// The picked piece is in the hand once its rise (the pick-up's scale and move) is over.
bool pieceInHand(const MainGame& game) {
    const std::uint8_t slot = game.rules.selectedMiniBlock;
    if (!game.rules.isDragging || slot >= kTraySlots) return false;
    const auto& node = game.miniBlockNodes[slot];
    return node && !node->hasRunningActions();
}

}  // namespace

void MoveReport::look(const MainGame* game) {
    if (game != game_) {
        // A new scene starts its own count; what happened before it was shown is not reported.
        game_ = game;
        movesEnded_ = game ? game->pieceMovesEnded() : 0;
        heldReported_ = false;
    }
    if (!game) return;
    if (game->pieceMovesEnded() != movesEnded_) {
        movesEnded_ = game->pieceMovesEnded();
        heldReported_ = false;
        out_("state dropped " + describeGame(*game));
    }
    if (!heldReported_ && pieceInHand(*game)) {
        heldReported_ = true;
        out_("state held " + describeGame(*game));
    }
}

}  // namespace desktop
