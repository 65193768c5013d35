// What a full line is, in one place: the rows and columns whose ten cells are all filled. The
// clearing asks it of the board as it stands, the landing preview and the keyboard's refused
// state ask it of the board as it would stand after a landing, so what the preview lights up is
// exactly what the clearing takes away. Pure functions of their arguments.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "rules/board_geometry.h"
#include "rules/hinh.h"

using Board = std::array<BoardCell, kBoardCells>;  // index row * 10 + column
// A piece's cells as a tray slot holds them: 5 x 5, row 0 first, 1 = filled.
using PieceCells = std::int32_t[kShapeBox * kShapeBox];

struct FullLines {
    std::vector<int> rows;     // bottom to top
    std::vector<int> columns;  // left to right
    bool empty() const { return rows.empty() && columns.empty(); }
    int count() const { return static_cast<int>(rows.size() + columns.size()); }
    bool operator==(const FullLines&) const = default;
};

// The full rows and columns of `board` (a cell counts as filled when its value is 1).
FullLines fullLines(const Board& board);

// The full rows and columns once `piece` sits with its box's cell (0, 0) on (row, column): the
// lines the clearing at the end of that move takes. Cells of the piece off the board are not
// counted (such a landing is refused anyway).
FullLines linesAfterLanding(const Board& board, const PieceCells& piece, int row, int column);
