// Cost of the rules: one fit test, the lose check, and one whole move end (a drop that completes
// a row and a column, the clearing it schedules and the lose check), all on the rules' own step
// clock. The lose check runs side by side with a plain bitboard reference on the same 4096
// boards, so one run shows how far apart they are.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "rules/board_rules.h"
#include "rules/step_clock.h"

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

class NullFlags : public FlagStore {
public:
    void setBool(const std::string&, bool) override {}
    void flush() override {}
};

class PlainScore : public ScoreKeeper {
public:
    void increaseCurrentScore(int points) override { current += points; }
    int getCurrentScore() const override { return current; }
    void saveScore() override {}
    void checkPassHighScore() override {}
    int current = 0;
};

// About half full, no full line; row 4 and column 9 (set below) lack only their crossing.
const char* const kMidGame[10] = {
    // row 9 first
    "##..#.##..", ".#.##.##.#", "#..#..#..#", "##.#.##.#.", ".#..#..##.",
    "#########.", ".##..#.#.#", "#..##.##..", ".#.#..#.##", "##..#.##.#",
};

struct Bench {
    Bench() {
        rules = std::make_unique<BoardRules>(640.0f, 1136.0f, clock, flags, score, view);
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
    StepClock clock;
    NullFlags flags;
    PlainScore score;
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

// The same 4096 boards and trays for the landed check and the reference: random fills of 30 to
// 85 per cent and three random shapes each, from a fixed seed, so that some games go on at the
// first position tried, some only late, and some are lost.
constexpr int kBoards = 4096;

struct Position {
    std::array<BoardCell, kBoardCells> board{};
    std::array<int, kTraySlots> shapes{};
};

const std::vector<Position>& positions() {
    static const std::vector<Position> all = [] {
        std::mt19937 random(20261223);
        std::vector<Position> out(kBoards);
        for (Position& p : out) {
            const double fill = std::uniform_real_distribution<double>(0.30, 0.85)(random);
            std::bernoulli_distribution filled(fill);
            for (BoardCell& cell : p.board) cell.value = filled(random) ? 1 : 0;
            for (int& shape : p.shapes)
                shape = std::uniform_int_distribution<int>(0, kShapeCount - 1)(random);
        }
        return out;
    }();
    return all;
}

// The landed lose check, one BoardRules per board so that nothing is copied while timing. A lost
// board is set playing again after each check, which costs a store of one field.
void loseChecking(benchmark::State& state) {
    StepClock clock;
    NullFlags flags;
    PlainScore score;
    NullView view;
    std::vector<std::unique_ptr<BoardRules>> boards;
    for (const Position& p : positions()) {
        auto rules = std::make_unique<BoardRules>(640.0f, 1136.0f, clock, flags, score, view);
        rules->mainBlockInit();
        rules->board = p.board;
        for (int slot = 0; slot < kTraySlots; ++slot)
            rules->setMiniBlock(slot, Hinh(p.shapes[slot], 0, 0, 0), true);
        boards.push_back(std::move(rules));
    }
    std::size_t i = 0;
    long lost = 0;
    for (auto _ : state) {
        BoardRules& rules = *boards[i];
        rules.loseChecking();
        benchmark::DoNotOptimize(rules.gameState);
        lost += rules.gameState;
        rules.gameState = kGamePlaying;
        i = (i + 1) % boards.size();
    }
    state.counters["lost_share"] =
        static_cast<double>(lost) / static_cast<double>(state.iterations());
}
BENCHMARK(loseChecking);

// The reference: the board as a 100-bit mask and each shape as a mask at (0, 0) shifted to every
// position inside its extent, as a bitboard game would keep them. Two 64-bit words rather than a
// 128-bit integer, which 32-bit ARM compilers do not have.
struct ReferenceMask {
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    static ReferenceMask bit(int i) {
        return i < 64 ? ReferenceMask{std::uint64_t{1} << i, 0}
                      : ReferenceMask{0, std::uint64_t{1} << (i - 64)};
    }
    ReferenceMask operator<<(int n) const {
        if (n == 0) return *this;
        if (n >= 64) return {0, low << (n - 64)};
        return {low << n, (high << n) | (low >> (64 - n))};
    }
    ReferenceMask operator&(const ReferenceMask& o) const { return {low & o.low, high & o.high}; }
    ReferenceMask& operator|=(const ReferenceMask& o) {
        low |= o.low;
        high |= o.high;
        return *this;
    }
    bool operator!() const { return (low | high) == 0; }
};

struct ReferenceShape {
    ReferenceMask cells;
    int width = 0;
    int height = 0;
};

std::array<ReferenceShape, kShapeCount> referenceShapes() {
    std::array<ReferenceShape, kShapeCount> shapes{};
    for (int s = 0; s < kShapeCount; ++s) {
        for (int i = 0; i < kShapeBox * kShapeBox; ++i) {
            if (!Hinh::shapeTable[s][i]) continue;
            const int r = i / kShapeBox, c = i % kShapeBox;
            shapes[s].cells |= ReferenceMask::bit(r * kBoardSize + c);
            shapes[s].width = std::max(shapes[s].width, c + 1);
            shapes[s].height = std::max(shapes[s].height, r + 1);
        }
    }
    return shapes;
}

bool referenceAnyFits(ReferenceMask board, const std::array<int, kTraySlots>& tray,
                      const std::array<ReferenceShape, kShapeCount>& shapes) {
    for (int shapeIndex : tray) {
        const ReferenceShape& shape = shapes[shapeIndex];
        for (int row = 0; row + shape.height <= kBoardSize; ++row) {
            for (int column = 0; column + shape.width <= kBoardSize; ++column) {
                if (!((shape.cells << (row * kBoardSize + column)) & board)) return true;
            }
        }
    }
    return false;
}

void loseCheckingBitboardReference(benchmark::State& state) {
    const auto shapes = referenceShapes();
    std::vector<ReferenceMask> boards;
    for (const Position& p : positions()) {
        ReferenceMask mask;
        for (int i = 0; i < kBoardCells; ++i)
            if (p.board[i].value == 1) mask |= ReferenceMask::bit(i);
        boards.push_back(mask);
    }
    const std::vector<Position>& all = positions();
    std::size_t i = 0;
    long lost = 0;
    for (auto _ : state) {
        const bool fits = referenceAnyFits(boards[i], all[i].shapes, shapes);
        benchmark::DoNotOptimize(fits);
        lost += fits ? 0 : 1;
        i = (i + 1) % boards.size();
    }
    state.counters["lost_share"] =
        static_cast<double>(lost) / static_cast<double>(state.iterations());
}
BENCHMARK(loseCheckingBitboardReference);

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
        b.clock.advance(1.0);  // let the clearing finish off the clock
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
        for (int frame = 0; frame < 46; ++frame) b.clock.advance(1.0f / 60.0f);
        state.PauseTiming();
        b.rules->board = b.saved;
        state.ResumeTiming();
    }
}
BENCHMARK(moveEndWithClearing);

}  // namespace
