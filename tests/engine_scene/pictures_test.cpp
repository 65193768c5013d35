// Atlas loading into the sprite-frame cache, sprite sizes at content scale 2, nine-slice
// geometry, and label layout.
#include "engine/label.h"
#include "engine/sprite.h"
#include "log_capture.h"
#include "scene_support.h"

using namespace engine;
using scene_test::atlasPlist;
using scene_test::writePng;
using scene_test::writeSolidPng;
using scene_test::writeText;

namespace {

// Builds pictures, atlases and labels from files written on the spot and checks the sizes and
// piece rectangles they report, without looking at drawn pixels. Content scale 2 applies
// throughout, so sizes in design units are half the picture's pixels, while source rectangles stay
// in pixels.
class PicturesTest : public scene_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // This has to follow the base SetUp, whose reset puts the content scale back to 1.
        director().setContentScaleFactor(2);
    }
};

TEST_F(PicturesTest, AtlasFramesLoadUnderTheirNamesAndSizeAtContentScale) {
    // The plist names its texture without a folder and only the temp root is on the search path,
    // so the picture must be looked for beside the plist.
    writeSolidPng(tmp / "img4x/texture4x-0.png", 256, 128, {10, 20, 30, 255});
    writeText(tmp / "img4x/texture4x-0.plist",
              atlasPlist("texture4x-0.png", {{"block_test.png", 0, 0, 100, 100},
                                             {"board_score.png", 100, 8, 150, 60}}));
    ASSERT_TRUE(spriteFrames().loadAtlas("img4x/texture4x-0.plist"));
    EXPECT_EQ(spriteFrames().size(), 2u);
    auto f = spriteFrames().frame("board_score.png");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->pixelRect, Rect(100, 8, 150, 60));
    EXPECT_EQ(f->texture->pixelWidth(), 256);

    auto block = Sprite::fromFrame("block_test.png");
    EXPECT_EQ(block->contentSize(), (Size{50, 50}));  // 100 px at content scale 2
    auto board = Sprite::fromFrame("board_score.png");
    EXPECT_EQ(board->contentSize(), (Size{75, 30}));
    // The frames of one atlas share one texture.
    EXPECT_EQ(block->spriteFrame()->texture, board->spriteFrame()->texture);
}

TEST_F(PicturesTest, BadAtlasesAndMissingPicturesAreReportedNotFatal) {
    // The capture starts before the first bad load, so the messages checked further down fall
    // within it.
    test_support::LogCapture logs;
    EXPECT_FALSE(spriteFrames().loadAtlas("missing.plist"));
    writeText(tmp / "broken.plist", "<plist><array>");
    EXPECT_FALSE(spriteFrames().loadAtlas("broken.plist"));
    writeSolidPng(tmp / "small.png", 32, 32, {255, 255, 255, 255});
    // The picture is 32 px square. good.png ends at 16 and fits, while outside.png would reach 20
    // + 30 = 50, so that frame alone is dropped and the atlas still counts as loaded.
    writeText(tmp / "partial.plist", atlasPlist("small.png", {{"good.png", 0, 0, 16, 16},
                                                              {"outside.png", 20, 20, 30, 30}}));
    EXPECT_TRUE(spriteFrames().loadAtlas("partial.plist"));
    EXPECT_TRUE(spriteFrames().has("good.png"));
    EXPECT_FALSE(spriteFrames().has("outside.png"));
    EXPECT_TRUE(logs.contains("outside") || logs.contains("bad rectangle"));

    // A missing picture still gives a sprite object, empty and of zero size, so callers can go on
    // using it without a null check.
    auto s = Sprite::fromFrame("never_loaded.png");
    EXPECT_FALSE(s->hasPicture());
    EXPECT_EQ(s->contentSize(), (Size{0, 0}));
    EXPECT_TRUE(logs.contains("never_loaded.png"));
    auto f = Sprite::fromFile("nowhere.png");
    EXPECT_FALSE(f->hasPicture());
    EXPECT_TRUE(logs.contains("nowhere.png"));
}

TEST_F(PicturesTest, SpritesFromFilesAreFoundThroughTheSearchPathsInOrder) {
    // The two files share a name but differ in size, so the content size alone tells which folder
    // was used.
    writeSolidPng(tmp / "first/pic.png", 40, 20, {255, 0, 0, 255});
    writeSolidPng(tmp / "second/pic.png", 80, 80, {0, 255, 0, 255});
    files().setSearchPaths({(tmp.path() / "first").string(), (tmp.path() / "second").string()});
    EXPECT_EQ(Sprite::fromFile("pic.png")->contentSize(), (Size{20, 10}));
    // Without this the first pic.png could be served from the cache again and the new folder order
    // would go untested.
    clearTextureCache();
    files().setSearchPaths({(tmp.path() / "second").string(), (tmp.path() / "first").string()});
    EXPECT_EQ(Sprite::fromFile("pic.png")->contentSize(), (Size{40, 40}));
}

TEST_F(PicturesTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    writeSolidPng(tmp / "separated_line_ads.png", 120, 120, {255, 255, 255, 255});
    // Rectangle and cap insets in design units, as screens give them.
    auto s = NineSliceSprite::fromFile("separated_line_ads.png", Rect(0, 0, 60, 60),
                                       Rect(5, 30, 45, 20));
    EXPECT_EQ(s->originalSize(), (Size{60, 60}));
    s->setContentSize({670, 165});
    // Pieces run left to right in rows from the bottom up: 0 is bottom left, 2 bottom right and 6
    // top left.
    auto p = s->pieces();
    ASSERT_EQ(p.size(), 9u);
    // Columns: left cap 5, middle stretched, right cap 60 - 5 - 45 = 10.
    EXPECT_FLOAT_EQ(p[0].dest.size.width, 5);
    // The middle takes what the caps leave: 670 - 5 - 10 = 655 wide here, and 165 - 10 - 30 = 125
    // high in the middle row.
    EXPECT_FLOAT_EQ(p[1].dest.size.width, 655);
    EXPECT_FLOAT_EQ(p[2].dest.size.width, 10);
    EXPECT_FLOAT_EQ(p[2].dest.minX(), 660);
    // Rows from the bottom: bottom cap 60 - 30 - 20 = 10, middle stretched, top cap 30.
    EXPECT_FLOAT_EQ(p[0].dest.size.height, 10);
    EXPECT_FLOAT_EQ(p[3].dest.size.height, 125);
    EXPECT_FLOAT_EQ(p[6].dest.size.height, 30);
    EXPECT_FLOAT_EQ(p[6].dest.minY(), 135);
    // Source pixels at content scale 2: the top-left corner piece is 10 x 60 px at (0, 0).
    EXPECT_EQ(p[6].pixelRect, Rect(0, 0, 10, 60));
    // Source rectangles count y from the top of the picture, unlike dest. The bottom row starts
    // below the 30 unit top cap and the 20 unit middle, at (30 + 20) * 2 = 100 px.
    EXPECT_EQ(p[0].pixelRect, Rect(0, 100, 10, 20));

    // Smaller than its caps: the caps shrink together and the middle vanishes.
    s->setContentSize({7.5f, 20});
    // p is a copy made at the old size, so the pieces are fetched again. The caps need 5 + 10 = 15
    // across but get 7.5, so each is halved; the 10 + 30 of height likewise shrinks to 5 + 15 =
    // 20.
    p = s->pieces();
    EXPECT_FLOAT_EQ(p[0].dest.size.width, 2.5f);
    EXPECT_FLOAT_EQ(p[1].dest.size.width, 0);
    EXPECT_FLOAT_EQ(p[2].dest.size.width, 5);
    EXPECT_FLOAT_EQ(p[0].dest.size.height + p[6].dest.size.height, 20);
}

TEST_F(PicturesTest, LabelSizesGrowWithTextLinesAndSpacing) {
    auto l = Label::make(scene_test::kFont, 34, "1");
    // Without a font the label has zero size, and the comparisons below would say nothing about
    // layout.
    ASSERT_TRUE(l->hasFont());
    Size one = l->contentSize();
    EXPECT_GT(one.width, 0);
    EXPECT_GT(one.height, 20);
    l->setString("1000");
    Size four = l->contentSize();
    // Only three times the width is asked of four digits, which leaves slack for differing glyph
    // widths and rounding.
    EXPECT_GT(four.width, one.width * 3);
    EXPECT_FLOAT_EQ(four.height, one.height);
    l->setString("1000\n1");
    Size two = l->contentSize();
    // The widest line sets the width, so a short second line leaves it unchanged.
    EXPECT_FLOAT_EQ(two.width, four.width);
    EXPECT_FLOAT_EQ(two.height, 2 * one.height);
    // Spacing goes between lines only, so two lines gain 10 once and not twice.
    l->setLineSpacing(10);
    EXPECT_FLOAT_EQ(l->contentSize().height, 2 * one.height + 10);
    // A bigger font makes a bigger label.
    EXPECT_GT(Label::make(scene_test::kFont, 68, "1000")->contentSize().width, four.width * 1.8f);
}

TEST_F(PicturesTest, LabelAlignsLinesAndKeepsTheColoursOfItsRuns) {
    auto l = Label::make(scene_test::kFont, 20);
    l->setAlignment(TextAlign::Center);
    // The line break falls inside the second run and splits it, giving three pieces from two runs.
    // "Level " and "12" share the first line, and the break itself belongs to no piece.
    l->setRuns({{"Level ", {255, 255, 255, 255}}, {"12\nnext", {255, 0, 0, 255}}});
    EXPECT_EQ(l->string(), "Level 12\nnext");
    const auto& p = l->pieces();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].text, "Level ");
    EXPECT_EQ(p[1].text, "12");
    EXPECT_EQ(p[1].color, (Color4{255, 0, 0, 255}));
    EXPECT_EQ(p[2].text, "next");
    EXPECT_FLOAT_EQ(p[1].origin.x, p[0].origin.x + p[0].size.width);
    EXPECT_GT(p[0].origin.y, p[2].origin.y);  // first line on top
    float w = l->contentSize().width;
    // Each line is centred in the label's full width: with a width of 100, a 40 wide line would
    // start at 30.
    EXPECT_NEAR(p[2].origin.x, (w - p[2].size.width) / 2, 1e-3);
    l->setAlignment(TextAlign::Right);
    // The pieces are asked for again because the new alignment moves them, while the label's width
    // stays w. The line's right edge now meets that of the label.
    EXPECT_NEAR(l->pieces()[2].origin.x + l->pieces()[2].size.width, w, 1e-3);

    test_support::LogCapture logs;
    auto missing = Label::make("fonts/none.ttf", 20, "x");
    EXPECT_FALSE(missing->hasFont());
    EXPECT_EQ(missing->contentSize(), (Size{0, 0}));
}

}  // namespace
