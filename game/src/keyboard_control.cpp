#include "game/keyboard_control.h"

#include <algorithm>
#include <cmath>

#include <engine/input.h>

#include "game/main_game.h"

namespace {

// The filled extent of a slot's piece inside its 5x5 box.
struct Extent {
    int rows = 0, columns = 0;  // highest filled row and column + 1
};

Extent extentOf(const BoardRules& rules, int slot) {
    Extent e;
    for (int i = 0; i < kShapeBox; ++i) {
        for (int j = 0; j < kShapeBox; ++j) {
            if (rules.miniBlockCells[slot][i * kShapeBox + j] != 1) continue;
            e.rows = std::max(e.rows, i + 1);
            e.columns = std::max(e.columns, j + 1);
        }
    }
    return e;
}

}  // namespace

bool KeyboardControl::isHolding() const {
    const BoardRules& rules = game_.rules;
    return holding_ && rules.isDragging && rules.selectedMiniBlock == slot_;
}

// The screen takes keys as it takes the pause button: not over the tutorial or the pause menu,
// not after the game is lost.
bool KeyboardControl::idle() const {
    return !game_.isTutorialShown && !game_.isPauseMenuShown && game_.rules.gameState != kGameLost;
}

bool KeyboardControl::onKeyPressed(int keyCode) {
    if (!idle()) return false;
    if (!isHolding()) holding_ = false;  // a drag by touch or a trip to the background ended it
    if (keyCode >= engine::keys::kDigit1 && keyCode < engine::keys::kDigit1 + kTraySlots) {
        if (!holding_ && !game_.rules.isDragging)
            pick(static_cast<std::uint8_t>(keyCode - engine::keys::kDigit1));
        return true;
    }
    if (keyCode == engine::keys::kP) {
        game_.onPause(nullptr);  // refused while a piece is held, as the button is
        return true;
    }
    if (!holding_) return false;
    switch (keyCode) {
        case engine::keys::kArrowLeft:
            move(0, -1);
            break;
        case engine::keys::kArrowRight:
            move(0, 1);
            break;
        case engine::keys::kArrowUp:
            move(1, 0);
            break;
        case engine::keys::kArrowDown:
            move(-1, 0);
            break;
        case engine::keys::kEnter:
        case engine::keys::kSpace:
            drop();
            break;
        default:
            return false;
    }
    return true;
}

bool KeyboardControl::onKeyReleased(int keyCode) {
    if (keyCode != engine::keys::kBack || !idle() || !isHolding()) return false;
    putBack();
    return true;
}

void KeyboardControl::pick(std::uint8_t slot) {
    BoardRules& rules = game_.rules;
    if (slot >= kTraySlots || !rules.miniBlockVisible[slot] || !game_.miniBlockNodes[slot]) return;
    // Start where the piece lands nearest the middle of the board, so that Enter alone places
    // it; where it fits nowhere, in the middle.
    const Extent e = extentOf(rules, slot);
    const int lastRow = kBoardSize - e.rows, lastColumn = kBoardSize - e.columns;
    const float middleRow = static_cast<float>(lastRow) / 2.0f;
    const float middleColumn = static_cast<float>(lastColumn) / 2.0f;
    rules.selectedMiniBlock = slot;
    int bestRow = static_cast<int>(middleRow), bestColumn = static_cast<int>(middleColumn);
    float best = -1.0f;
    for (int r = 0; r <= lastRow; ++r) {
        for (int c = 0; c <= lastColumn; ++c) {
            if (!rules.landingAt(rules.cellCorner(r, c)).allowed) continue;
            const float d = std::abs(static_cast<float>(r) - middleRow) +
                            std::abs(static_cast<float>(c) - middleColumn);
            if (best < 0 || d < best) {
                best = d;
                bestRow = r;
                bestColumn = c;
            }
        }
    }
    row_ = bestRow;
    column_ = bestColumn;
    // The grip that puts the lifted piece's box corner on that cell's corner.
    const PointF corner = rules.cellCorner(row_, column_);
    const AnchorPoint anchor = rules.miniBlockAnchors[slot];
    const engine::Vec2 grip{
        corner.x + anchor.x * kPickedBox,
        corner.y + anchor.y * kPickedBox - game_.miniBlockLift[slot] - kPickedLift};
    if (!game_.pickUpMiniBlock(slot, grip)) {
        rules.selectedMiniBlock = kNoSlot;
        return;
    }
    holding_ = true;
    slot_ = slot;
    game_.refreshLandingPreview();  // refused at once where it fits nowhere
}

void KeyboardControl::move(int rows, int columns) {
    const Extent e = extentOf(game_.rules, slot_);
    const int row = std::clamp(row_ + rows, 0, kBoardSize - e.rows);
    const int column = std::clamp(column_ + columns, 0, kBoardSize - e.columns);
    if (row == row_ && column == column_) return;
    const PointF from = game_.rules.cellCorner(row_, column_);
    const PointF to = game_.rules.cellCorner(row, column);
    row_ = row;
    column_ = column;
    game_.moveMiniBlock({to.x - from.x, to.y - from.y});
}

void KeyboardControl::drop() {
    holding_ = false;
    // The corner the keys chose, also when Enter comes before the piece has finished rising.
    game_.dropMiniBlock(game_.rules.cellCorner(row_, column_));
    game_.endMove();
}

void KeyboardControl::putBack() {
    holding_ = false;
    game_.returnMiniBlock();
    game_.rules.selectedMiniBlock = kNoSlot;
    game_.endMove();
}
