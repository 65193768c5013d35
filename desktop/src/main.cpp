// blockgame: until the window game is in, plays one headless game on the rules with a simple
// greedy bot on a simulated clock, then prints the final board and the scores.
//
//   blockgame [--seed N] [--data DIR]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <engine/files.h>
#include <engine/random.h>
#include <engine/scheduler.h>

#include "game/board_rules.h"
#include "game/score.h"

namespace {

class HeadlessView : public BoardView {
public:
    void miniBlockDealt(int) override {}
    void miniBlockRestored(int, bool) override {}
    void hideMiniBlock(int) override {}
    void setCellImage(int, int, bool) override {}
    void cellClearShrink(int, int) override {}
    void cellClearGrow(int, int) override {}
    void scoreUpdate() override {}
    void showBonusLabel(float) override {}
    void playBonusSound() override {}
    void recordFinishedGame(int) override {}
    void startGameOver() override {}
};

void runFor(engine::Scheduler& scheduler, double seconds) {
    const double end = scheduler.elapsed() + seconds;
    while (scheduler.elapsed() < end) scheduler.update(engine::kFrameStep);
}

// How many lines the piece of `slot` would complete at (row, column); -1 when it does not fit.
int linesCompleted(const BoardRules& rules, int slot, int row, int column) {
    if (!rules.fixChecking(static_cast<unsigned char>(slot), static_cast<unsigned char>(row),
                           static_cast<unsigned char>(column)))
        return -1;
    int values[kBoardCells];
    for (int i = 0; i < kBoardCells; ++i) values[i] = rules.board[i].value;
    for (int i = 0; i < kShapeBox * kShapeBox; ++i) {
        if (rules.miniBlockCells[slot][i] == 1)
            values[(row + i / kShapeBox) * kBoardSize + column + i % kShapeBox] = 1;
    }
    int lines = 0;
    for (int a = 0; a < kBoardSize; ++a) {
        int rowSum = 0, columnSum = 0;
        for (int b = 0; b < kBoardSize; ++b) {
            rowSum += values[a * kBoardSize + b];
            columnSum += values[b * kBoardSize + a];
        }
        lines += (rowSum == kBoardSize) + (columnSum == kBoardSize);
    }
    return lines;
}

// One move of the bot: the placement that completes the most lines, bigger pieces and lower
// positions first among equals. Returns false when nothing was placed.
bool playMove(BoardRules& rules) {
    int bestSlot = -1, bestRow = 0, bestColumn = 0, bestValue = -1;
    for (int slot = 0; slot < kTraySlots; ++slot) {
        if (!rules.miniBlockVisible[slot]) continue;
        for (int row = 0; row < kBoardSize; ++row) {
            for (int column = 0; column < kBoardSize; ++column) {
                const int lines = linesCompleted(rules, slot, row, column);
                if (lines < 0) continue;
                const int value = lines * 1000 + rules.miniBlockCellCount[slot] * 100 +
                                  (kBoardSize - row) * 2 + (column == 0 || column == 9);
                if (value > bestValue) {
                    bestValue = value;
                    bestSlot = slot;
                    bestRow = row;
                    bestColumn = column;
                }
            }
        }
    }
    if (bestSlot < 0) return false;
    rules.selectedMiniBlock = rules.touchChecking(rules.miniBlockLocations[bestSlot]);
    rules.isDragging = true;
    return rules.ruleChecking(rules.cellCorner(bestRow, bestColumn));
}

}  // namespace

int main(int argc, char** argv) {
    std::uint32_t seed = static_cast<std::uint32_t>(std::time(nullptr));
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const unsigned long value = std::strtoul(argv[++i], &end, 10);
            if (end == argv[i] || *end != '\0') {
                std::fprintf(stderr, "blockgame: --seed wants a number, not \"%s\"\n", argv[i]);
                return 2;
            }
            seed = static_cast<std::uint32_t>(value);
        } else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
            engine::files().setWritableDir(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: blockgame [--seed N] [--data DIR]\n");
            return 2;
        }
    }
    engine::seedRandom(seed);

    engine::Scheduler scheduler;
    HeadlessView view;
    Score::getInstance()->resetCurrentScore();
    BoardRules rules(640.0f, 1136.0f, scheduler, view);
    rules.mainBlockInit();
    rules.miniBlocksInit();
    while (rules.gameState == 0) {
        playMove(rules);
        rules.moveEnded();
        // Wait for the clearing to end, so every cell can take a piece again.
        runFor(scheduler, 0.6);
    }
    runFor(scheduler, 1.0);

    for (int row = kBoardSize - 1; row >= 0; --row) {
        char line[kBoardSize + 1] = {};
        for (int column = 0; column < kBoardSize; ++column)
            line[column] = rules.cell(row, column).value == 1 ? '#' : '.';
        std::printf("%s\n", line);
    }
    std::printf("score %d best %d\n", Score::getInstance()->getCurrentScore(),
                Score::getInstance()->getBestScore());
    return 0;
}
