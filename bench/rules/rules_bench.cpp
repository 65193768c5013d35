// Cost of the rules on a mid-game board: one fit test, one lose check, and one whole move end
// (a drop that completes a row and a column, the clearing it schedules and the lose check).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <engine/scheduler.h>
#include <engine/store.h>
#include <unistd.h>

#include "game/board_rules.h"
#include "game/score.h"

namespace {

class NullView : public BoardView {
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

// About half full, no full line; row 4 and column 9 (set below) lack only their crossing.
const char* const kMidGame[10] = {
    // row 9 first
    "##..#.##..", ".#.##.##.#", "#..#..#..#", "##.#.##.#.", ".#..#..##.",
    "#########.", ".##..#.#.#", "#..##.##..", ".#.#..#.##", "##..#.##.#",
};

struct Bench {
    Bench() {
        dir = std::filesystem::temp_directory_path() / ("rules_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        engine::openStore(dir / "store.dat");
        Score::getInstance()->resetCurrentScore();
        rules = std::make_unique<BoardRules>(640.0f, 1136.0f, scheduler, view);
        rules->mainBlockInit();
        for (int r = 0; r < 10; ++r) {
            for (int c = 0; c < 10; ++c) rules->cell(r, c).value = kMidGame[9 - r][c] == '#';
        }
        for (int r = 0; r < 10; ++r) rules->cell(r, 9).value = r != 4;  // column 9 but (4, 9)
        rules->setMiniBlock(0, Hinh(0, 0, 0, 0), true);
        rules->setMiniBlock(1, Hinh(13, 0, 0, 0), true);
        rules->setMiniBlock(2, Hinh(18, 0, 0, 0), true);
        saved = rules->board;
    }
    ~Bench() {
        rules.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::filesystem::path dir;
    engine::Scheduler scheduler;
    NullView view;
    std::unique_ptr<BoardRules> rules;
    std::array<BoardCell, kBoardCells> saved{};
};

void fixChecking(benchmark::State& state) {
    Bench b;
    int position = 0;
    for (auto _ : state) {
        const auto row = static_cast<unsigned char>(position / 10);
        const auto column = static_cast<unsigned char>(position % 10);
        benchmark::DoNotOptimize(b.rules->fixChecking(2, row, column));
        position = (position + 1) % 100;
    }
}
BENCHMARK(fixChecking);

void loseChecking(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        b.rules->loseChecking();
        benchmark::DoNotOptimize(b.rules->gameState);
    }
    if (b.rules->gameState != 0) state.SkipWithError("the board was meant to leave room");
}
BENCHMARK(loseChecking);

// The drop of the single cell on (4, 9) completes row 4 and column 9.
void runMove(Bench& b) {
    b.rules->setMiniBlock(0, Hinh(0, 0, 0, 0), true);
    b.rules->selectedMiniBlock = 0;
    b.rules->isDragging = true;
    if (!b.rules->ruleChecking(b.rules->cellCorner(4, 9))) std::abort();
    b.rules->moveEnded();
}

void moveEnd(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        runMove(b);
        state.PauseTiming();
        b.scheduler.update(1.0f);  // let the clearing finish off the clock
        b.rules->board = b.saved;
        state.ResumeTiming();
    }
}
BENCHMARK(moveEnd);

// The same move with its clearing played out frame by frame, as the game runs it.
void moveEndWithClearing(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        runMove(b);
        for (int frame = 0; frame < 46; ++frame) b.scheduler.update(engine::kFrameStep);
        state.PauseTiming();
        b.rules->board = b.saved;
        state.ResumeTiming();
    }
}
BENCHMARK(moveEndWithClearing);

}  // namespace
