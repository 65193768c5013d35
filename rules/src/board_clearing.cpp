// Clearing of full rows and columns: the cells go empty at once for the rules, while their
// pictures collapse one after another along the line and each brings its point when it is gone.
#include <string>

#include "rules/board_rules.h"
#include "rules/full_lines.h"

void BoardRules::rowColCheckingAndScoreUpdating() {
    // Both kinds of line are found before any is emptied, so a crossing cell counts for both.
    const FullLines full = fullLines(board);
    const int lineCells = kBoardSize * full.count();
    for (int c : full.columns) {
        for (int r = 0; r < kBoardSize; ++r) cell(r, c).available = 0;
        for (int r = 0; r < kBoardSize; ++r) {
            startCellClearing(r, c, r);
            cell(r, c).value = 0;
        }
    }
    for (int r : full.rows) {
        for (int c = 0; c < kBoardSize; ++c) cell(r, c).available = 0;
        for (int c = 0; c < kBoardSize; ++c) {
            startCellClearing(r, c, c);
            cell(r, c).value = 0;
        }
    }

    scheduleLayerStep(kPassHighScoreDelay, [this] { score_.checkPassHighScore(); });

    const bool fiveLines = lineCells >= 5 * kBoardSize;
    if (fiveLines) {
        addPoints(100);
        view_.showBonusLabel(kBonusDelay);
        scheduleLayerStep(kBonusDelay, [this] { view_.playBonusSound(); });
    }
    bool empty = true;
    for (const BoardCell& c : board) {
        if (c.value != 0) {
            empty = false;
            break;
        }
    }
    if (empty && lineCells > 0) {
        addPoints(100);
        const float delay = fiveLines ? kSecondBonusDelay : kBonusDelay;
        view_.showBonusLabel(delay);
        scheduleLayerStep(delay, [this] { view_.playBonusSound(); });
    }
}

void BoardRules::scheduleLayerStep(float delay, TimedSteps::Step step) {
    steps_.runAfter(this, delay, std::move(step));
}

void BoardRules::startCellClearing(int row, int column, int k) {
    const int index = row * kBoardSize + column;
    const BoardCell* target = &board[index];
    ++pendingClears_[index];
    ++pendingPoints_;
    const float start = static_cast<float>(k) * kClearStagger;
    steps_.runAfter(target, start, [this, row, column] { view_.cellClearShrink(row, column); });
    steps_.runAfter(target, start + kClearShrink, [this, row, column] {
        view_.setCellImage(row, column, false);
        addPoints(1);
        view_.cellClearGrow(row, column);
        if (--pendingPoints_ == 0 && lossUnscored_) scoreLostGame();
    });
    steps_.runAfter(target, start + kClearShrink + kClearGrow, [this, row, column, index] {
        if (pendingClears_[index] > 0 && --pendingClears_[index] == 0)
            cell(row, column).available = 1;
    });
}
