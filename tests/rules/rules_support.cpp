/*
 * Prepares the board for a rules test and drives it through simulated time. The helpers write
 * cells and tray slots straight into the rules object, a drop marks a slot as dragged and lets the
 * rules judge the point, and the clock helpers then let delayed steps run.
 */
#include "rules_support.h"

#include <cstdlib>

namespace {

// One frame of the game, as the engine steps it.
constexpr float kFrameStep = 1.0f / 60.0f;

}  // namespace

void RulesTest::SetUp() {
    // Seeded before the board is built, so std::rand draws made from here on repeat from run to
    // run.
    std::srand(12345);
    rules_ = makeRules();
    rules_->mainBlockInit();
}

void RulesTest::TearDown() {
    rules_.reset();
}

void RulesTest::runUntil(double time) {
    const double step = time - scheduler_.elapsed();
    // A time already passed gives a step of zero or less, and the clock stays where it is.
    if (step > 0) scheduler_.advance(static_cast<float>(step));
}

void RulesTest::runFinely(double time, double step) {
    while (scheduler_.elapsed() + step <= time) scheduler_.advance(static_cast<float>(step));
    // Covers the remainder shorter than a step: going from 0 to 1.0 by 0.4, the loop stops at 0.8.
    runUntil(time);
}

void RulesTest::runFrames(double seconds) {
    const double end = scheduler_.elapsed() + seconds;
    while (scheduler_.elapsed() < end) scheduler_.advance(kFrameStep);
}

void RulesTest::setBoard(const std::vector<std::string>& rowsTopFirst) {
    ASSERT_EQ(rowsTopFirst.size(), 10u);
    for (int r = 0; r < kBoardSize; ++r) {
        // Row 0 is the bottom one, so r = 0 reads the last string, rowsTopFirst[9].
        const std::string& line = rowsTopFirst[kBoardSize - 1 - r];
        ASSERT_EQ(line.size(), 10u);
        for (int c = 0; c < kBoardSize; ++c) rules_->cell(r, c).value = line[c] == '#' ? 1 : 0;
    }
}

void RulesTest::fillCells(const std::vector<std::pair<int, int>>& cells) {
    for (auto [r, c] : cells) rules_->cell(r, c).value = 1;
}

void RulesTest::setTray(int s0, int s1, int s2) {
    const int shapes[3] = {s0, s1, s2};
    for (int slot = 0; slot < 3; ++slot) {
        if (shapes[slot] < 0) {
            rules_->setMiniBlock(slot, Hinh(), false);
        } else {
            rules_->setMiniBlock(slot, Hinh(shapes[slot], 0, 0, 0), true);
        }
    }
}

bool RulesTest::dropAtPoint(int slot, PointF point) {
    rules_->selectedMiniBlock = static_cast<std::uint8_t>(slot);
    rules_->isDragging = true;
    return rules_->ruleChecking(point);
}

bool RulesTest::dropAt(int slot, int row, int column) {
    return dropAtPoint(slot, rules_->cellCorner(row, column));
}

bool pieceFitsSomewhere(const Hinh& piece, const std::array<BoardCell, kBoardCells>& board) {
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            bool fits = true;
            for (int i = 0; i < 5 && fits; ++i) {
                for (int j = 0; j < 5 && fits; ++j) {
                    if (!piece.blockData[i][j]) continue;
                    const int r = row + i;
                    const int c = column + j;
                    // The bounds are tested first, so a filled square over the edge rejects the
                    // position before the board is indexed.
                    fits = r < kBoardSize && c < kBoardSize && board[r * kBoardSize + c].value == 0;
                }
            }
            if (fits) return true;
        }
    }
    return false;
}
