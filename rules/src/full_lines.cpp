/*
 * Finds the completely filled rows and columns, either of the board as given or of a copy with a
 * piece laid on it, so the caller's board never changes.
 */
#include "rules/full_lines.h"

FullLines fullLines(const Board& board) {
    FullLines out;
    for (int k = 0; k < kBoardSize; ++k) {
        bool rowFull = true, columnFull = true;
        for (int m = 0; m < kBoardSize; ++m) {
            // One pass serves both lines: k = 3 on a board of 10 reads cells 30..39 and 3, 13,
            // ..., 93.
            rowFull = rowFull && board[k * kBoardSize + m].value == 1;
            columnFull = columnFull && board[m * kBoardSize + k].value == 1;
        }
        if (rowFull) out.rows.push_back(k);
        if (columnFull) out.columns.push_back(k);
    }
    return out;
}

FullLines linesAfterLanding(const Board& board, const PieceCells& piece, int row, int column) {
    Board after = board;
    for (int i = 0; i < kShapeBox; ++i) {
        for (int j = 0; j < kShapeBox; ++j) {
            const int r = row + i, c = column + j;
            // Without the column bounds, column 10 would land in the next row.
            if (piece[i * kShapeBox + j] != 1 || r < 0 || c < 0 || r >= kBoardSize ||
                c >= kBoardSize)
                continue;
            after[r * kBoardSize + c].value = 1;
        }
    }
    return fullLines(after);
}
