// What a full line is: the rows and columns a landing completes, as a table of boards, and the
// same answer from the clearing that follows the drop.
#include <set>

#include "rules/full_lines.h"
#include "rules_support.h"

namespace {

using FullLinesTest = RulesTest;

// A board, a piece landing with its box corner at (row, column), and the lines that are full
// afterwards. rows and columns also list lines that were full before the landing, and fullBefore
// counts those.
struct LineCase {
    const char* name;
    std::vector<std::string> board;  // row 9 first, '#' filled
    int shape, row, column;
    std::vector<int> rows, columns;
    int fullBefore = 0;  // lines already full on the board
};

const std::vector<std::string> kEmpty(10, "..........");

// Built at the first call from a test body, when kEmpty already exists. In the corner case shape
// 11 lands at (0, 1) and fills (0, 2), (1, 1) and (1, 2): row 1 closes, while (0, 1) lies under
// the empty corner and keeps row 0 open.
const std::vector<LineCase>& lineCases() {
    static const std::vector<LineCase> cases = {
        {"empty board, nothing completes", kEmpty, 4, 0, 0, {}, {}},
        {"a bar of 5 closes the bottom row",
         {"..........", "..........", "..........", "..........", "..........", "..........",
          "..........", "..........", "..........", "#####....."},
         4,
         0,
         5,
         {0},
         {}},
        {"one short of the row: nothing",
         {"..........", "..........", "..........", "..........", "..........", "..........",
          "..........", "..........", "..........", "####......"},
         4,
         0,
         5,
         {},
         {}},
        {"a single cell closes row 4 and column 7 at their crossing",
         {".......#..", ".......#..", ".......#..", ".......#..", ".......#..", "#######.##",
          ".......#..", ".......#..", ".......#..", ".......#.."},
         0,
         4,
         7,
         {4},
         {7}},
        {"the 3x3 square closes three rows and three columns",
         {"###.......", "###.......", "###.......", "###.......", "###.......", "###.......",
          "###.......", "...#######", "...#######", "...#######"},
         18,
         0,
         0,
         {0, 1, 2},
         {0, 1, 2}},
        {"a corner's empty cell over a gap does not fill it",
         {"..........", "..........", "..........", "..........", "..........", "..........",
          "..........", "..........", "#..#######", "#..#######"},
         11,
         0,
         1,
         {1},
         {}},
        {"a line already full counts too: the clearing takes it as well",
         {"..........", "..........", "..........", "..........", "..........", "..........",
          "..........", "..........", "##########", ".........."},
         0,
         0,
         0,
         {1},
         {},
         1},
    };
    return cases;
}

// Feeds the shape table straight into linesAfterLanding, with no tray or drop involved, so a
// failure here points at the line search itself.
TEST_F(FullLinesTest, ALandingAnswersTheLinesItCompletes) {
    for (const LineCase& c : lineCases()) {
        setBoard(c.board);
        PieceCells cells{};
        for (int i = 0; i < kShapeBox * kShapeBox; ++i) cells[i] = Hinh::shapeTable[c.shape][i];
        const FullLines got = linesAfterLanding(rules_->board, cells, c.row, c.column);
        EXPECT_EQ(got.rows, c.rows) << c.name;
        EXPECT_EQ(got.columns, c.columns) << c.name;
        // The board itself is left as it was.
        EXPECT_EQ(fullLines(rules_->board).count(), c.fullBefore) << c.name;
    }
}

TEST_F(FullLinesTest, TheClearingTakesExactlyTheLinesTheLandingAnswered) {
    for (const LineCase& c : lineCases()) {
        // A fresh object for each case, so clearing work or a lost state left by the previous one
        // cannot reach this board.
        rules_ = makeRules();
        rules_->mainBlockInit();
        setBoard(c.board);
        setTray(c.shape, 0, 0);
        // landingAt answers for the selected piece, so a slot has to be selected before it is
        // asked.
        rules_->selectedMiniBlock = 0;
        const Landing landing = rules_->landingAt(rules_->cellCorner(c.row, c.column));
        ASSERT_TRUE(landing.allowed) << c.name;
        // Has to be asked before the drop, while the piece's cells are still empty on the board.
        const FullLines promised =
            linesAfterLanding(rules_->board, rules_->miniBlockCells[0], c.row, c.column);
        ASSERT_TRUE(dropAt(0, c.row, c.column)) << c.name;
        view_.calls.clear();
        rules_->moveEnded();
        // runUntil takes a time on the scheduler's clock, which goes on from case to case, so the
        // second needed for clearing is added to the time already passed.
        runUntil(scheduler_.elapsed() + 1.0);
        // Sets hold a crossing cell once even though it belongs to two lines. Row 4 with column 7
        // gives 10 + 10 - 1 = 19 cells, and the square's six lines give 30 + 30 - 9 = 51.
        std::set<std::pair<int, int>> cleared, expected;
        for (const ViewCall& call : view_.named("shrink")) cleared.insert({call.a, call.b});
        for (int r : promised.rows)
            for (int k = 0; k < kBoardSize; ++k) expected.insert({r, k});
        for (int col : promised.columns)
            for (int k = 0; k < kBoardSize; ++k) expected.insert({k, col});
        EXPECT_EQ(cleared, expected) << c.name;
    }
}

}  // namespace
