/*
 * Checks a piece as a plain value: its 5x5 matrix, anchor, colour, text form and random choice of
 * shape. One table of expected shapes serves both the parameterised test of the constructor and
 * the test of random pieces, so the two ways of making a piece are held to the same matrices.
 * Matrices are compared as lists of row strings, one helper reading them from a piece and another
 * from the table's text. The random tests seed std::rand themselves, and one of them seeds twice
 * to replay the numbers the piece will draw.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "rules/hinh.h"
#include "rules_support.h"

namespace {

// width and height are those of the filled part, in cells. colour is what a randomly drawn piece
// gets; a piece made with the constructor takes the colour it is passed.
struct ShapeCase {
    int index;
    const char* rows;  // from row 0 upward, rows separated by '/'
    int count;
    int width;
    int height;
    Color3B colour;
};

// The entries must stay in index order, because the random test looks shapes up by position.
const ShapeCase kShapes[] = {
    {0, "10000", 1, 1, 1, {107, 120, 204}},
    {1, "11000", 2, 2, 1, {253, 187, 49}},
    {2, "11100", 3, 3, 1, {230, 131, 59}},
    {3, "11110", 4, 4, 1, {222, 81, 111}},
    {4, "11111", 5, 5, 1, {209, 78, 68}},
    {5, "10000/10000", 2, 1, 2, {253, 187, 49}},
    {6, "10000/10000/10000", 3, 1, 3, {230, 131, 59}},
    {7, "10000/10000/10000/10000", 4, 1, 4, {222, 81, 111}},
    {8, "10000/10000/10000/10000/10000", 5, 1, 5, {209, 78, 68}},
    {9, "11000/10000", 3, 2, 2, {76, 195, 115}},
    {10, "11000/01000", 3, 2, 2, {76, 195, 115}},
    {11, "01000/11000", 3, 2, 2, {76, 195, 115}},
    {12, "10000/11000", 3, 2, 2, {76, 195, 115}},
    {13, "11100/10000/10000", 5, 3, 3, {78, 177, 221}},
    {14, "11100/00100/00100", 5, 3, 3, {78, 177, 221}},
    {15, "10000/10000/11100", 5, 3, 3, {78, 177, 221}},
    {16, "00100/00100/11100", 5, 3, 3, {78, 177, 221}},
    {17, "11000/11000", 4, 2, 2, {137, 216, 68}},
    {18, "11100/11100/11100", 9, 3, 3, {67, 206, 160}},
};

// Empty rows are dropped from the top only, so a shape two rows high gives two strings, each still
// five characters long, and a piece without cells gives an empty list.
std::vector<std::string> rowsOf(const Hinh& piece) {
    unsigned char data[5][5];
    piece.getBlockData(data);
    std::vector<std::string> rows;
    for (auto& row : data) {
        std::string text;
        for (unsigned char cell : row) text += cell ? '1' : '0';
        rows.push_back(text);
    }
    while (!rows.empty() && rows.back() == "00000") rows.pop_back();
    return rows;
}

// For "10000/11000" the first slash is at 5, the next part runs from 6 to the end at 11, and start
// becomes 12, which ends the loop. An empty text gives one empty string, not an empty list.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t slash = text.find('/', start);
        const std::size_t end = slash == std::string::npos ? text.size() : slash;
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

class ShapeTableTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTableTest, MatrixCountAndAnchorFollowTheShape) {
    const ShapeCase& shape = GetParam();
    const Hinh piece(shape.index, 1, 2, 3);
    EXPECT_EQ(piece.getShapeIndex(), shape.index);
    EXPECT_EQ(rowsOf(piece), split(shape.rows));
    int filled = 0;
    for (auto& row : piece.blockData) {
        for (auto cell : row) filled += cell;
    }
    EXPECT_EQ(filled, shape.count);
    // Every shape touches row 0 and column 0.
    bool row0 = false, col0 = false;
    for (int i = 0; i < 5; ++i) {
        row0 = row0 || piece.blockData[0][i];
        col0 = col0 || piece.blockData[i][0];
    }
    EXPECT_TRUE(row0 && col0);
    // The anchor is the middle of the filled part as a share of the five-cell box: three cells
    // wide gives 1.5 / 5 = 0.3.
    const AnchorPoint anchor = piece.getBlockAnchorPoint();
    EXPECT_FLOAT_EQ(anchor.x, shape.width / 10.0f);
    EXPECT_FLOAT_EQ(anchor.y, shape.height / 10.0f);
    EXPECT_EQ(piece.getColor(), (Color3B{1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(AllShapes, ShapeTableTest, ::testing::ValuesIn(kShapes),
                         [](const auto& p) { return "Shape" + std::to_string(p.param.index); });

TEST(HinhTest, EmptyPieceHasNoCellsAndNoColour) {
    const Hinh piece;
    EXPECT_EQ(piece.getShapeIndex(), 0);
    EXPECT_TRUE(rowsOf(piece).empty());
    EXPECT_EQ(piece.getColor(), (Color3B{0, 0, 0}));
}

// A bad index costs one log line and still gives a usable piece, so five bad indices make five
// lines.
TEST(HinhTest, OutOfRangeIndicesGiveTheSingleCellAndALogLine) {
    RulesLogCapture log;
    for (int index : {19, 255, -1, 1000, -300}) {
        const Hinh piece(index, 0, 0, 0);
        EXPECT_EQ(piece.getShapeIndex(), 0) << index;
        EXPECT_EQ(rowsOf(piece), std::vector<std::string>{"10000"}) << index;
    }
    EXPECT_EQ(log.lines().size(), 5u);
}

// Channels wrap modulo 256 and are not clamped: 261 becomes 5, -1 becomes 255 and 300 becomes 44.
TEST(HinhTest, ColourChannelsAreTakenAsBytes) {
    EXPECT_EQ(Hinh(2, 261, -1, 300).getColor(), (Color3B{5, 255, 44}));
}

TEST(HinhTest, ToStringGivesIndexAndColour) {
    EXPECT_EQ(Hinh(7, 1, 2, 3).toString(), "7,1,2,3");
    // A replaced index is also the one written out, while the colour passed with it is kept.
    EXPECT_EQ(Hinh(-4, 9, 8, 7).toString(), "0,9,8,7");
}

TEST(HinhTest, InitShapeTakesTheNextRandRemainderAndTheShapesColour) {
    for (bool exclude : {false, true}) {
        const int n = exclude ? 18 : 19;
        std::srand(77);
        std::vector<int> expected;
        for (int i = 0; i < 200; ++i) expected.push_back(std::rand() % n);
        std::srand(77);
        // One piece is drawn over 200 times, so cells left behind by an earlier, larger shape
        // would show up in its rows.
        Hinh piece;
        for (int i = 0; i < 200; ++i) {
            const int index = piece.initShape(exclude);
            ASSERT_EQ(index, expected[i]);
            ASSERT_EQ(piece.getShapeIndex(), index);
            ASSERT_EQ(piece.getColor(), kShapes[index].colour) << index;
            ASSERT_EQ(rowsOf(piece), split(kShapes[index].rows));
        }
    }
}

TEST(HinhTest, InitShapeCoversEveryShapeAndExcludesTheBigSquareOnRequest) {
    std::srand(4);
    std::set<int> all, excluded;
    Hinh piece;
    // The two calls alternate on one piece, which also shows that excluding the square once does
    // not carry over to the next draw.
    for (int i = 0; i < 5000; ++i) {
        all.insert(piece.initShape(false));
        excluded.insert(piece.initShape(true));
    }
    EXPECT_EQ(all.size(), 19u);
    EXPECT_EQ(excluded.size(), 18u);
    EXPECT_EQ(excluded.count(18), 0u);
}

TEST(HinhTest, CopiesAreIndependentValues) {
    Hinh a(18, 1, 1, 1);
    Hinh b = a;
    // Assigns to the source after the copy: b must keep all of the old shape and colour, so no
    // matrix is shared.
    a = Hinh(0, 2, 2, 2);
    EXPECT_EQ(b.getShapeIndex(), 18);
    EXPECT_EQ(b.toString(), "18,1,1,1");
    EXPECT_EQ(rowsOf(a), std::vector<std::string>{"10000"});
}

}  // namespace
