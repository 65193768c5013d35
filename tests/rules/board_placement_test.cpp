// Geometry, the deal, picking a piece, the fit test and the drop.
#include <cstdlib>
#include <map>

#include "rules_support.h"

namespace {

using PlacementTest = RulesTest;

// One visible size with the origin it gives and two upper limits. The limits differ because a
// board set up by mainBlockInit reaches 57.75 past the last corner, and one set up by restoreGame
// only 53.25.
struct GeometryCase {
    float width, height;
    IntPoint origin, newLimit, restoredLimit;
};

TEST_F(PlacementTest, OriginAndBothLimitsFollowTheVisibleSize) {
    const GeometryCase cases[] = {
        // Column 9's corner 554.25 and row 9's 871.75: +57.75 and +53.25.
        {640, 1136, {34, 352}, {612, 929}, {607, 925}},
        {720, 1280, {74, 424}, {652, 1001}, {647, 997}},
        // Fractional origin (0.7, 0.6) truncates toward zero.
        {572.4f, 433.2f, {0, 0}, {578, 578}, {573, 573}},
    };
    for (const GeometryCase& c : cases) {
        // Uses its own rules object for the size under test. The later restoreGame runs on that
        // same object, so the check also shows that restoring replaces the limit and keeps the
        // origin.
        BoardRules rules(c.width, c.height, scheduler_, store_, score_, view_);
        rules.mainBlockInit();
        EXPECT_EQ(rules.boardOrigin.x, c.origin.x) << c.width;
        EXPECT_EQ(rules.boardOrigin.y, c.origin.y) << c.width;
        EXPECT_EQ(rules.boardLimit.x, c.newLimit.x) << c.width;
        EXPECT_EQ(rules.boardLimit.y, c.newLimit.y) << c.width;
        rules.restoreGame(RestoredGame{});
        EXPECT_EQ(rules.boardOrigin.x, c.origin.x) << c.width;
        EXPECT_EQ(rules.boardLimit.x, c.restoredLimit.x) << c.width;
        EXPECT_EQ(rules.boardLimit.y, c.restoredLimit.y) << c.width;
    }
    // The first index is the row and moves y: x is 34.5 + 3 * 57.75 = 207.75 and y is 352 + 2 *
    // 57.75 = 467.5. Corners keep the half pixel that the integer origin 34 has lost, so they must
    // not be worked out from boardOrigin.
    EXPECT_FLOAT_EQ(rules_->cellCorner(2, 3).x, 207.75f);
    EXPECT_FLOAT_EQ(rules_->cellCorner(2, 3).y, 467.5f);
    EXPECT_FLOAT_EQ(rules_->miniBlockLocations[0].x, 120.0f);
    EXPECT_FLOAT_EQ(rules_->miniBlockLocations[2].x, 520.0f);
    EXPECT_FLOAT_EQ(rules_->miniBlockLocations[1].y, 238.0f);
}

// value and available are separate: a cell can be empty and still refuse a drop. A new board has
// to start with both set for play.
TEST_F(PlacementTest, ANewBoardIsEmptyAndAvailable) {
    for (const BoardCell& cell : rules_->board) {
        EXPECT_EQ(cell.value, 0);
        EXPECT_EQ(cell.available, 1);
    }
    EXPECT_EQ(rules_->selectedMiniBlock, kNoSlot);
    EXPECT_EQ(rules_->gameState, kGamePlaying);
}

// Draws the expected shapes first, then seeds again and lets the deal take the same sequence. This
// ties the deal to one rand call per piece, in slot order; an extra call or another order shifts
// the later shapes.
TEST_F(PlacementTest, DealDrawsThreePiecesFromRandInOrderAndFillsTheSlots) {
    for (unsigned seed : {1u, 2u, 99u, 2024u}) {
        std::srand(seed);
        const int first = std::rand() % 19;
        // Shape 18 is the last index, so taking the remainder by 18 instead of 19 leaves it out.
        // Once a square has been drawn, the slots after it use 18.
        const int second = std::rand() % (first == 18 ? 18 : 19);
        const int third = std::rand() % (first == 18 || second == 18 ? 18 : 19);
        std::srand(seed);
        view_.calls.clear();
        rules_->miniBlocksInit();
        EXPECT_EQ(rules_->miniBlocks[0].getShapeIndex(), first);
        EXPECT_EQ(rules_->miniBlocks[1].getShapeIndex(), second);
        EXPECT_EQ(rules_->miniBlocks[2].getShapeIndex(), third);
        ASSERT_EQ(view_.named("dealt").size(), 3u);
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(view_.named("dealt")[slot].a, slot);
            EXPECT_TRUE(rules_->miniBlockVisible[slot]);
            const Hinh& piece = rules_->miniBlocks[slot];
            int count = 0;
            // The tray keeps the 5x5 matrix as 25 flat cells, row by row: i = 7 is row 1, column
            // 2.
            for (int i = 0; i < 25; ++i) {
                EXPECT_EQ(rules_->miniBlockCells[slot][i], piece.blockData[i / 5][i % 5]);
                count += rules_->miniBlockCells[slot][i];
            }
            EXPECT_EQ(rules_->miniBlockCellCount[slot], count);
            EXPECT_FLOAT_EQ(rules_->miniBlockAnchors[slot].x, piece.getBlockAnchorPoint().x);
            EXPECT_FLOAT_EQ(rules_->miniBlockAnchors[slot].y, piece.getBlockAnchorPoint().y);
        }
    }
}

// A given shape repeats in under one percent of trays, so 20000 deals give well over a hundred
// repeats to expect for it. The fixed seed makes the outcome repeatable for a given library's
// rand.
TEST_F(PlacementTest, ATrayNeverHoldsTwoBigSquaresButOtherRepeatsHappen) {
    std::srand(5);
    std::map<int, int> repeatsByShape;
    int traysWithSquare = 0;
    for (int deal = 0; deal < 20000; ++deal) {
        rules_->miniBlocksInit();
        std::map<int, int> counts;
        for (const Hinh& piece : rules_->miniBlocks) ++counts[piece.getShapeIndex()];
        // Reading counts[18] adds a zero entry when the tray has no square. The n >= 2 test below
        // keeps that entry out of repeatsByShape.
        ASSERT_LE(counts[18], 1);
        if (counts[18] == 1) ++traysWithSquare;
        for (auto [shape, n] : counts) {
            if (n >= 2) repeatsByShape[shape] = std::max(repeatsByShape[shape], n);
        }
    }
    EXPECT_GT(traysWithSquare, 0);
    EXPECT_EQ(repeatsByShape.count(18), 0u);
    EXPECT_EQ(repeatsByShape.size(), 18u);  // every other shape came twice in some tray
    int triples = 0;
    // repeatsByShape holds the highest count seen in one tray, so a 3 marks a shape that filled a
    // whole tray at least once.
    for (auto [shape, n] : repeatsByShape) triples += n == 3;
    EXPECT_GT(triples, 0);
}

// expected is the slot number, with 3 meaning that the point picked nothing.
struct TouchCase {
    PointF point;
    bool slot0InTray;
    std::uint8_t expected;
};

// The edges belong to the rectangles, so x = 220 lies in both slot 0 and slot 1. The lower slot
// wins while its piece is in the tray; once that piece is gone, the same point picks slot 1.
TEST_F(PlacementTest, TouchPicksTheSlotWhoseRectangleHoldsThePoint) {
    // Slot rectangles: x 20..220, 220..420, 420..620; y 98..378.
    const TouchCase cases[] = {
        {{120, 238}, true, 0},    {{320, 238}, true, 1},    {{520, 238}, true, 2},
        {{20, 98}, true, 0},      {{620, 378}, true, 2},    {{19.9f, 238}, true, 3},
        {{620.1f, 238}, true, 3}, {{320, 378.1f}, true, 3}, {{320, 97.9f}, true, 3},
        {{220, 200}, true, 0},    {{220, 200}, false, 1},   {{120, 238}, false, 3},
        {{420, 200}, true, 1},
    };
    rules_->miniBlocksInit();
    for (const TouchCase& c : cases) {
        // Only slot 0 changes between cases; the other two keep the pieces just dealt.
        rules_->miniBlockVisible[0] = c.slot0InTray;
        EXPECT_EQ(rules_->touchChecking(c.point), c.expected) << c.point.x << "," << c.point.y;
    }
}

// A bar starting at column 5 ends at 5 + 4 = 9, the last column; starting at 6 it would reach
// column 10.
TEST_F(PlacementTest, HorizontalBarOfFiveFitsOnlyWhereItStaysOnTheBoard) {
    setTray(4, 8, 0);
    for (int column = 0; column < 10; ++column) {
        EXPECT_EQ(rules_->fixChecking(0, 3, column), column <= 5) << column;
    }
    // The vertical bar of five may start at rows 0..5 only.
    for (int row = 0; row < 10; ++row) EXPECT_EQ(rules_->fixChecking(1, row, 0), row <= 5) << row;
    // (10, 10) is what snapCell answers when no cell is near, so the fit test has to refuse it
    // without reading the board.
    EXPECT_FALSE(rules_->fixChecking(2, 10, 10));
    EXPECT_FALSE(rules_->fixChecking(3, 0, 0));  // no such slot
}

TEST_F(PlacementTest, FitTestLooksOnlyAtFilledPieceCellsAndIgnoresAvailability) {
    setTray(11, 16, 18);
    fillCells({{0, 0}, {5, 5}});
    // Shapes 11 and 16 have an empty box corner: it may lie over a filled cell.
    EXPECT_TRUE(rules_->fixChecking(0, 0, 0));
    EXPECT_TRUE(rules_->fixChecking(1, 0, 0));
    EXPECT_TRUE(rules_->fixChecking(1, 5, 5));
    EXPECT_FALSE(rules_->fixChecking(2, 0, 0));
    // From (3, 3) the square covers rows and columns 3 to 5; from (6, 6) it covers 6 to 8 and
    // misses both filled cells.
    EXPECT_FALSE(rules_->fixChecking(2, 3, 3));  // covers (5, 5)
    EXPECT_TRUE(rules_->fixChecking(2, 6, 6));
    rules_->cell(7, 7).available = 0;
    // (7, 7) is the middle of this square, yet the answer stays true: the fit test reads values
    // only, and refusing unavailable cells is left to the drop.
    EXPECT_TRUE(rules_->fixChecking(2, 6, 6));
}

// A cell's reach is centred on its corner, 28.875 each way, and does not follow the area the cell
// covers. These offsets are exact in binary, so the ties are real ties and not rounding.
TEST_F(PlacementTest, SnapTakesTheFirstCellWithinHalfACell) {
    setTray(0, 0, 0);
    const PointF corner = rules_->cellCorner(2, 3);
    // Exactly halfway to column 4 still lands in column 3; halfway up lands in the lower row.
    EXPECT_EQ(rules_->snapCell({corner.x + 28.875f, corner.y}), (std::pair{2, 3}));
    EXPECT_EQ(rules_->snapCell({corner.x, corner.y + 28.875f}), (std::pair{2, 3}));
    EXPECT_EQ(rules_->snapCell({corner.x + 28.9f, corner.y + 28.9f}), (std::pair{3, 4}));
    // This point is as far from row 1 as from row 2, and from column 2 as from column 3; the lower
    // index is met first on both axes.
    EXPECT_EQ(rules_->snapCell({corner.x - 28.875f, corner.y - 28.875f}), (std::pair{1, 2}));
    // Half a cell left of and below the board still reaches cell (0, 0); a hair more does not.
    const PointF first = rules_->cellCorner(0, 0);
    EXPECT_EQ(rules_->snapCell({first.x - 28.875f, first.y - 28.875f}), (std::pair{0, 0}));
    EXPECT_EQ(rules_->snapCell({first.x - 28.9f, first.y}), (std::pair{10, 10}));
    EXPECT_EQ(rules_->snapCell({first.x, first.y - 28.9f}), (std::pair{10, 10}));
    EXPECT_EQ(rules_->snapCell({0, 0}), (std::pair{10, 10}));

    // The same tie sent through a real drop, so the placement is shown to land where snapCell
    // says.
    ASSERT_TRUE(dropAtPoint(0, {corner.x + 28.875f, corner.y}));
    EXPECT_EQ(rules_->cell(2, 3).value, 1);
    EXPECT_EQ(rules_->cell(2, 4).value, 0);
}

// A single-cell drop near an edge of the board, aimed at a given cell and shifted from its corner
// by dx and dy.
struct LimitCase {
    const char* name;
    bool restored;
    int row, column;
    float dx, dy;  // offset of the drop point from the cell's corner
    bool placed;
};

TEST_F(PlacementTest, DropLimitsOfNewAndRestoredBoards) {
    // New board: x <= 577, x >= 9, y <= 904, y >= 327. Restored: x <= 572, y <= 900.
    const LimitCase cases[] = {
        {"right edge new", false, 0, 9, 22.75f, 0, true},       // x 577
        {"past right new", false, 0, 9, 22.8f, 0, false},       // x 577.05
        {"right restored", true, 0, 9, 17.75f, 0, true},        // x 572
        {"past right restored", true, 0, 9, 22.75f, 0, false},  // x 577
        {"top new", false, 9, 0, 0, 28.5f, true},               // y 900.25
        {"top restored", true, 9, 0, 0, 28.5f, false},
        {"top restored inside", true, 9, 0, 0, 28.25f, true},  // y 900
        {"left edge", false, 0, 0, -25.5f, 0, true},           // x 9
        {"past left", false, 0, 0, -25.6f, 0, false},
        {"bottom edge", false, 0, 0, 0, -25.0f, true},  // y 327
        {"past bottom", false, 0, 0, 0, -25.1f, false},
    };
    // Two rules can refuse a drop: the limits and the snap. At the left the limit acts first,
    // since the snap would reach down to 34.5 - 28.875 = 5.625 but x stops at 9. At the top of a
    // new board the snap ends first, at 871.75 + 28.875 = 900.625, below the limit of 904.
    for (const LimitCase& c : cases) {
        // Setting the board up anew selects the limits and also empties the cell that the previous
        // case may have filled. The tray is set afterwards because restoring a game replaces it.
        if (c.restored) {
            rules_->restoreGame(RestoredGame{});
        } else {
            rules_->mainBlockInit();
        }
        setTray(0, 0, 0);
        const PointF corner = rules_->cellCorner(c.row, c.column);
        EXPECT_EQ(dropAtPoint(0, {corner.x + c.dx, corner.y + c.dy}), c.placed) << c.name;
        EXPECT_EQ(rules_->cell(c.row, c.column).value, c.placed ? 1 : 0) << c.name;
    }
}

TEST_F(PlacementTest, PlacingFillsCellsScoresAndLeavesTheTray) {
    setTray(0, 13, 0);
    score_.increaseCurrentScore(7);
    // Forgets the requests made so far, so that the single score request counted below is the
    // placement's own.
    view_.calls.clear();
    ASSERT_TRUE(dropAt(1, 4, 2));
    // Shape 13: row 0 three cells, then column 0 up two more, in row order.
    const std::vector<std::pair<int, int>> expected = {{4, 2}, {4, 3}, {4, 4}, {5, 2}, {6, 2}};
    std::vector<std::pair<int, int>> painted;
    for (const ViewCall& call : view_.calls) {
        if (call.what == "image") painted.push_back({call.a, call.b});
    }
    EXPECT_EQ(painted, expected);
    int filled = 0;
    for (const BoardCell& cell : rules_->board) filled += cell.value;
    EXPECT_EQ(filled, 5);
    // The 7 points from before plus one for each of the five cells placed.
    EXPECT_EQ(score(), 12);
    ASSERT_EQ(view_.named("score").size(), 1u);
    EXPECT_EQ(view_.named("score")[0].a, 12);
    ASSERT_EQ(view_.named("hide").size(), 1u);
    EXPECT_EQ(view_.named("hide")[0].a, 1);
    EXPECT_FALSE(rules_->miniBlockVisible[1]);
    EXPECT_EQ(rules_->selectedMiniBlock, kNoSlot);
    // The placed piece can no longer be dropped, nor can a drop happen with nothing selected.
    EXPECT_FALSE(dropAt(1, 0, 0));
    // Set by hand because the refused drop above may have left slot 1 selected, and this check
    // needs no selection at all.
    rules_->selectedMiniBlock = kNoSlot;
    EXPECT_FALSE(rules_->ruleChecking(rules_->cellCorner(0, 0)));
}

// Three refusals for different reasons: a filled cell under the square, a bar from column 6 that
// would need column 10, and a point far from the board. The only filled cell afterwards is the one
// put there beforehand.
TEST_F(PlacementTest, RefusedDropsChangeNothing) {
    setTray(18, 4, 0);
    fillCells({{1, 1}});
    EXPECT_FALSE(dropAt(0, 0, 0));  // covers (1, 1)
    EXPECT_FALSE(dropAt(1, 0, 6));  // reaches column 10
    EXPECT_FALSE(dropAtPoint(0, {0, 0}));
    EXPECT_EQ(score(), 0);
    EXPECT_TRUE(view_.named("image").empty());
    EXPECT_TRUE(rules_->miniBlockVisible[0] && rules_->miniBlockVisible[1]);
    int filled = 0;
    for (const BoardCell& cell : rules_->board) filled += cell.value;
    EXPECT_EQ(filled, 1);
}

TEST_F(PlacementTest, TrayPositionCentresTheBoundingBoxOnTheSlot) {
    setTray(18, 8, 4);
    // 3x3 square: anchor (0.3, 0.3) of a 144.375 box.
    EXPECT_FLOAT_EQ(rules_->trayPosition(0).x, 120.0f - 0.3f * 144.375f);
    EXPECT_FLOAT_EQ(rules_->trayPosition(1).y, 238.0f - 0.5f * 144.375f);
    EXPECT_FLOAT_EQ(rules_->trayPosition(2).x, 520.0f - 0.5f * 144.375f);
}

}  // namespace
