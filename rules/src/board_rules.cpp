/*
 * Keeps the board and tray state and decides where a dragged piece may go. A drop runs from
 * ruleChecking() through landingAt(), which snaps the point with snapCell() and tests the cells
 * with fixChecking(), before the piece is written into the board. moveEnded() then finishes the
 * move. setMiniBlock() keeps the per-slot arrays consistent, and slotShape_ picks precomputed data
 * or a cell-by-cell test. mainBlockInit() or restoreGame() must run before the first drop, because
 * they set the boardLimit it is measured against.
 */
#include "rules/board_rules.h"

#include <cstring>

#include "piece_masks.h"
#include "rules/rules_log.h"

namespace {

// Built at compile time and indexed by the shape number that slotShape_ holds.
constexpr std::array<ShapePlacements, kShapeCount> kPlacements = makeShapePlacements();

}  // namespace

BoardRules::BoardRules(float visibleWidth, float visibleHeight, TimedSteps& steps, FlagStore& store,
                       ScoreKeeper& score, BoardView& view)
    : steps_(steps), store_(store), score_(score), view_(view) {
    const float cx = visibleWidth / 2.0f;
    const float cy = visibleHeight / 2.0f;
    origin_ = {cx - kBoardOffsetX, cy - kBoardOffsetY};
    // The cast drops the fraction, so drop limits work on whole units: in a 640 x 960 area origin_
    // is (34.5, 264) and boardOrigin is (34, 264).
    boardOrigin = {static_cast<std::int32_t>(origin_.x), static_cast<std::int32_t>(origin_.y)};
    for (int slot = 0; slot < kTraySlots; ++slot) {
        miniBlockLocations[slot] = {cx + kTraySpacing * static_cast<float>(slot - 1),
                                    cy - kTrayOffsetY};
    }
}

// Pending steps capture `this`, so they must go before the object does. Layer steps are owned by
// the rules object and clearings by the address of their cell, hence both cancellations; `steps_`
// has to outlive this object.
BoardRules::~BoardRules() {
    steps_.cancelAll(this);
    for (const BoardCell& c : board) steps_.cancelAll(&c);
}

PointF BoardRules::cellCorner(int row, int column) const {
    return {origin_.x + kCellPitch * static_cast<float>(column),
            origin_.y + kCellPitch * static_cast<float>(row)};
}

// The anchor is the shape's centre within its box, so subtracting it centres the shape itself on
// the slot. For the 3x3 square, 0.3 * 144.375 = 43.3125, half of its half-size width of 86.625.
PointF BoardRules::trayPosition(int slot) const {
    const float box = kCellPitch * 0.5f * kShapeBox;  // 144.375
    return {miniBlockLocations[slot].x - miniBlockAnchors[slot].x * box,
            miniBlockLocations[slot].y - miniBlockAnchors[slot].y * box};
}

void BoardRules::mainBlockInit() {
    board.fill(BoardCell{});
    pendingClears_.fill(0);
    const PointF top = cellCorner(kBoardSize - 1, kBoardSize - 1);
    // Single precision, as the board is laid out.
    boardLimit = {static_cast<std::int32_t>(top.x + kCellPitch),
                  static_cast<std::int32_t>(top.y + kCellPitch)};
}

void BoardRules::restoreGame(const RestoredGame& saved) {
    board.fill(BoardCell{});
    pendingClears_.fill(0);
    for (int i = 0; i < kBoardCells; ++i) {
        const std::int32_t value = saved.values[i];
        if (value != 0 && value != 1) {
            // Anything else would upset the line sums; the record only ever holds 0 and 1.
            rulesLog("BoardRules: saved cell %d holds %d, taken as empty", i, value);
        }
        board[i].value = value == 1 ? 1 : 0;
    }
    // A restored board takes drops 4.5 units less far right and up: its limit is computed in
    // double precision from 53.25 instead of a whole cell.
    const PointF top = cellCorner(kBoardSize - 1, kBoardSize - 1);
    // In a 640 x 960 area the top corner is (554.25, 783.75), which gives (607, 837) here against
    // (612, 841) for a new board.
    boardLimit = {static_cast<std::int32_t>(static_cast<double>(top.x) + 53.25),
                  static_cast<std::int32_t>(static_cast<double>(top.y) + 53.25)};
    for (int slot = 0; slot < kTraySlots; ++slot) {
        // The slot is filled before the view hears of it, so the view finds the cells in place.
        // The record carries no colour, so black is passed.
        setMiniBlock(slot, Hinh(saved.shapeIndex[slot], 0, 0, 0), saved.inTray[slot]);
        view_.miniBlockRestored(slot, saved.inTray[slot]);
    }
    selectedMiniBlock = kNoSlot;
    isDragging = false;
}

void BoardRules::setMiniBlock(int slot, const Hinh& piece, bool inTray) {
    if (slot < 0 || slot >= kTraySlots) {
        rulesLog("BoardRules: no tray slot %d", slot);
        return;
    }
    miniBlocks[slot] = piece;
    int count = 0;
    for (int r = 0; r < kShapeBox; ++r) {
        for (int c = 0; c < kShapeBox; ++c) {
            const int value = piece.blockData[r][c];
            miniBlockCells[slot][r * kShapeBox + c] = value;
            count += value;
        }
    }
    miniBlockCellCount[slot] = count;
    miniBlockAnchors[slot] = piece.getBlockAnchorPoint();
    miniBlockVisible[slot] = inTray;
    // The index is checked first because it selects the table row. Comparing the cells as well
    // catches the empty piece, which has index 0 but no filled cell and must not be tested as the
    // single cell.
    const bool tableShape = piece.shapeIndex < kShapeCount &&
                            std::memcmp(piece.blockData, Hinh::shapeTable[piece.shapeIndex],
                                        sizeof piece.blockData) == 0;
    slotShape_[slot] = tableShape ? piece.shapeIndex : -1;
}

void BoardRules::miniBlocksInit() {
    for (Hinh& piece : miniBlocks) piece = Hinh();
    miniBlocks[0].initShape(false);
    const bool firstIsSquare = miniBlocks[0].shapeIndex == kBigSquareShape;
    miniBlocks[1].initShape(firstIsSquare);
    // Once either earlier slot holds the 3x3 square, the last draw excludes it, which keeps the
    // tray to one at most.
    miniBlocks[2].initShape(firstIsSquare || miniBlocks[1].shapeIndex == kBigSquareShape);
    for (int slot = 0; slot < kTraySlots; ++slot) {
        setMiniBlock(slot, miniBlocks[slot], true);
        view_.miniBlockDealt(slot);
    }
}

bool BoardRules::isTrayEmpty() const {
    for (bool visible : miniBlockVisible) {
        if (visible) return false;
    }
    return true;
}

std::uint8_t BoardRules::touchChecking(PointF point) const {
    for (int slot = 0; slot < kTraySlots; ++slot) {
        const PointF centre = miniBlockLocations[slot];
        const float left = centre.x - kSlotHalfWidth;
        const float bottom = centre.y - kSlotHalfHeight;
        // Slots are 200 apart and 200 wide with inclusive edges, so neighbours share an edge. The
        // lower slot wins there, unless its piece is gone and the next slot can take the touch.
        const bool inside = point.x >= left && point.x <= left + 2.0f * kSlotHalfWidth &&
                            point.y >= bottom && point.y <= bottom + 2.0f * kSlotHalfHeight;
        if (inside && miniBlockVisible[slot]) return static_cast<std::uint8_t>(slot);
    }
    return kNoSlot;
}

bool BoardRules::fixChecking(unsigned char slot, unsigned char row, unsigned char column) const {
    if (slot >= kTraySlots) return false;
    if (slotShape_[slot] >= 0) {
        // Every shape reaches row 0 and column 0 of its box, so its extent decides the edges.
        const ShapePlacements& shape = kPlacements[slotShape_[slot]];
        // This must precede the index arithmetic: a bar of two at row 0, column 9 would otherwise
        // read index 10, the first cell of the row above.
        if (row > shape.maxRow || column > shape.maxColumn) return false;
        const int corner = row * kBoardSize + column;
        for (int k = 0; k < shape.cellCount; ++k) {
            if (board[corner + shape.cellOffsets[k]].value == 1) return false;
        }
        return true;
    }
    for (int i = 0; i < kShapeBox; ++i) {
        for (int j = 0; j < kShapeBox; ++j) {
            if (miniBlockCells[slot][i * kShapeBox + j] != 1) continue;
            const int r = row + i;
            const int c = column + j;
            // Just the filled cells have to be on the board; the empty part of the 5x5 box may
            // hang over the edge.
            if (r > kBoardSize - 1 || c > kBoardSize - 1) return false;
            if (cell(r, c).value == 1) return false;
        }
    }
    return true;
}

std::pair<int, int> BoardRules::snapCell(PointF point) const {
    for (int r = 0; r < kBoardSize; ++r) {
        for (int c = 0; c < kBoardSize; ++c) {
            const PointF corner = cellCorner(r, c);
            // Both bounds are inclusive, so a point exactly halfway between two corners matches
            // both, and the scan order gives it to the lower row or column.
            if (point.x - kSnapTolerance <= corner.x && corner.x <= point.x + kSnapTolerance &&
                point.y - kSnapTolerance <= corner.y && corner.y <= point.y + kSnapTolerance) {
                return {r, c};
            }
        }
    }
    return {kBoardSize, kBoardSize};
}

// The snapped cell is filled in even when the drop is refused, so callers must look at `allowed`
// and not just at the cell.
Landing BoardRules::landingAt(PointF point) const {
    Landing landing;
    const std::uint8_t slot = selectedMiniBlock;
    if (slot >= kTraySlots || !miniBlockVisible[slot]) return landing;
    const auto [row, column] = snapCell(point);
    landing.row = row;
    landing.column = column;
    if (!fixChecking(slot, static_cast<unsigned char>(row), static_cast<unsigned char>(column)))
        return landing;
    // These limits are tighter than the snap at some edges. In a new 640 x 960 game column 9 snaps
    // up to x = 583.125, but drops beyond 612 - 35 = 577 are refused.
    if (point.x > static_cast<float>(boardLimit.x - 35) ||
        point.x < static_cast<float>(boardOrigin.x - 25) ||
        point.y > static_cast<float>(boardLimit.y - 25) ||
        point.y < static_cast<float>(boardOrigin.y - 25)) {
        return landing;
    }
    const std::int32_t* cells = miniBlockCells[slot];
    for (int i = 0; i < kShapeBox; ++i) {
        for (int j = 0; j < kShapeBox; ++j) {
            // A cleared cell has value 0 at once but stays unavailable until its animation ends,
            // so fixChecking() alone would accept it. The indices are in range because the fit
            // test has passed.
            if (cells[i * kShapeBox + j] == 1 && cell(row + i, column + j).available != 1)
                return landing;
        }
    }
    landing.allowed = true;
    return landing;
}

// A refused drop changes nothing and leaves the piece selected. A placed one scores a point per
// cell; full lines stay until moveEnded() clears them.
bool BoardRules::ruleChecking(PointF point) {
    const Landing landing = landingAt(point);
    if (!landing.allowed) return false;
    const std::uint8_t slot = selectedMiniBlock;
    const int row = landing.row;
    const int column = landing.column;
    const std::int32_t* cells = miniBlockCells[slot];
    for (int i = 0; i < kShapeBox; ++i) {
        for (int j = 0; j < kShapeBox; ++j) {
            if (cells[i * kShapeBox + j] != 1) continue;
            cell(row + i, column + j).value = 1;
            view_.setCellImage(row + i, column + j, true);
        }
    }
    addPoints(miniBlockCellCount[slot]);
    miniBlockVisible[slot] = false;
    view_.hideMiniBlock(slot);
    selectedMiniBlock = kNoSlot;
    return true;
}

// Cells still being cleared count as free here, so a running animation cannot cause a loss. With
// an empty tray the answer is false.
bool BoardRules::anyPieceFits() const {
    // The fit tests have no effects, so the search stops at the first piece that fits.
    const BoardMask filled = filledMask(board);
    for (int slot = 0; slot < kTraySlots; ++slot) {
        if (!miniBlockVisible[slot]) continue;
        if (slotShape_[slot] < 0) {
            for (int row = 0; row < kBoardSize; ++row) {
                for (int column = 0; column < kBoardSize; ++column) {
                    if (fixChecking(static_cast<unsigned char>(slot),
                                    static_cast<unsigned char>(row),
                                    static_cast<unsigned char>(column)))
                        return true;
                }
            }
            continue;
        }
        const ShapePlacements& shape = kPlacements[slotShape_[slot]];
        for (int i = 0; i < shape.count; ++i) {
            // Each mask is one position of the shape on the board; no overlap with the filled
            // cells means the piece fits there.
            if (!shape.masks[i].overlaps(filled)) return true;
        }
    }
    return false;
}

// The score is raised before the view is told, so a view that reads it back gets the new total.
void BoardRules::addPoints(int points) {
    score_.increaseCurrentScore(points);
    view_.scoreUpdate();
}

// The order matters. An empty tray would count as lost, so the deal comes before the lose check,
// and lines are cleared first so that the check sees the space they free.
void BoardRules::moveEnded() {
    isDragging = false;
    if (isTrayEmpty()) miniBlocksInit();
    rowColCheckingAndScoreUpdating();
    loseChecking();
}
