// The fit and lose tests on bits: the board's filled cells as a 100-bit mask (cell
// row * 10 + column is bit row * 10 + column, over two 64-bit words), and per shape the mask of
// every position where it stays on the board, worked out once at compile time from the shape
// table. A shape fits at a position when its mask and the board's share no bit.
#pragma once

#include <array>
#include <cstdint>

#include "rules/board_geometry.h"
#include "rules/hinh.h"

struct BoardMask {
    std::uint64_t low = 0;   // cells 0..63
    std::uint64_t high = 0;  // cells 64..99
    constexpr bool overlaps(const BoardMask& other) const {
        return ((low & other.low) | (high & other.high)) != 0;
    }
};

// Bit per cell whose value is 1, the only value the fit test counts as filled.
template <typename Cells>
BoardMask filledMask(const Cells& board) {
    BoardMask mask;
    for (int i = 0; i < 64; ++i) mask.low |= static_cast<std::uint64_t>(board[i].value == 1) << i;
    for (int i = 64; i < kBoardCells; ++i)
        mask.high |= static_cast<std::uint64_t>(board[i].value == 1) << (i - 64);
    return mask;
}

struct ShapePlacements {
    int maxRow = -1;     // the box corner may go up to this row ...
    int maxColumn = -1;  // ... and this column; beyond them a cell leaves the board
    int cellCount = 0;
    std::array<std::uint8_t, 9> cellOffsets{};  // row * 10 + column of each filled cell
    int count = 0;                              // positions on the board, row by row
    std::array<BoardMask, kBoardCells> masks{};
};

constexpr std::array<ShapePlacements, kShapeCount> makeShapePlacements() {
    std::array<ShapePlacements, kShapeCount> all{};
    for (int shape = 0; shape < kShapeCount; ++shape) {
        ShapePlacements& p = all[shape];
        int height = 0, width = 0;
        for (int i = 0; i < kShapeBox * kShapeBox; ++i) {
            if (Hinh::shapeTable[shape][i] != 1) continue;
            const int r = i / kShapeBox, c = i % kShapeBox;
            height = r + 1 > height ? r + 1 : height;
            width = c + 1 > width ? c + 1 : width;
            p.cellOffsets[p.cellCount++] = static_cast<std::uint8_t>(r * kBoardSize + c);
        }
        p.maxRow = kBoardSize - height;
        p.maxColumn = kBoardSize - width;
        for (int row = 0; row <= p.maxRow; ++row) {
            for (int column = 0; column <= p.maxColumn; ++column) {
                BoardMask& m = p.masks[p.count++];
                for (int k = 0; k < p.cellCount; ++k) {
                    const int bit = row * kBoardSize + column + p.cellOffsets[k];
                    if (bit < 64) {
                        m.low |= std::uint64_t{1} << bit;
                    } else {
                        m.high |= std::uint64_t{1} << (bit - 64);
                    }
                }
            }
        }
    }
    return all;
}
