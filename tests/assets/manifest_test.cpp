// The manifest format: the committed list must be clean, and mistakes in it must be caught
// before the generator draws anything.
#include <gtest/gtest.h>

#include "asset_test_support.h"

namespace {

TEST(AssetManifest, CommittedListIsCleanAndUsesTheGamesSearchPaths) {
    const auto& m = assettest::manifest();
    // Each error becomes a failure of its own, so one run shows the complete list of mistakes.
    for (const auto& e : m.errors) ADD_FAILURE() << e;
    // The order the game sets at start-up, "sounds" appended by the splash screen.
    EXPECT_EQ(m.searchPaths,
              (std::vector<std::string>{"raw/", "img4x", "img4x/new", "fonts", "sounds"}));
    // Other suites loop over the entries of a kind, and an empty kind would let those loops pass
    // without a check.
    for (const char* kind : {"file", "frame", "font", "sound", "plist", "atlas"})
        EXPECT_FALSE(m.ofKind(kind).empty()) << kind;
}

TEST(AssetManifest, QuotedNamesKeepTheirSpaces) {
    // A quote may open in the middle of a word: text="GAME OVER" stays one word and loses only its
    // quotes, which makes five words here, not six.
    auto words = assetgen::splitWords(R"(file "game-over bg-1.png" img4x card text="GAME OVER")");
    ASSERT_EQ(words.size(), 5u);
    EXPECT_EQ(words[1], "game-over bg-1.png");
    EXPECT_EQ(words[4], "text=GAME OVER");
}

TEST(AssetManifest, MistakesAreReportedWithTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"search img4x\nimage a.png img4x x size=1x1", "line 2: unknown kind 'image'"},
        {"search img4x\nframe a.png texture9 x size=1x1", "names no listed atlas"},
        {"search img4x\natlas t.plist root\nframe a.png t x size=1x1\nframe a.png t x size=1x1",
         "listed twice"},
        {"search img4x\natlas t.plist root\nframe a.png t x", "needs size=WxH"},
        {"search img4x\nfile a.png sounds x size=1x1", "not a search path"},
        {"search img4x\nfile a.png img4x x size=1x1\nfile a.png img4x y size=1x1", "placed twice"},
        {"search img4x\nfile a.png img4x x oops", "'oops' is not key=value"},
        {"file a.png root x size=1x1", "no 'search' line"},
    };
    for (const auto& c : cases) {
        auto m = assetgen::parseManifest(c.text);
        bool found = false;
        // One matching error is enough, since a faulty text may cause further errors besides the
        // expected one.
        for (const auto& e : m.errors) found = found || e.find(c.error) != std::string::npos;
        EXPECT_TRUE(found) << "expected '" << c.error << "' for:\n" << c.text;
    }
}

TEST(AssetManifest, AnAliasSharesItsFileWithoutBeingADuplicate) {
    auto m = assetgen::parseManifest(
        "search fonts\nfont fonts/A.ttf root copy source=/x\nfont A.ttf fonts alias\n");
    EXPECT_TRUE(m.errors.empty());
    // The first entry names fonts/A.ttf from the root and the second names A.ttf inside fonts, so
    // both must lead to the same path. The search line takes no place in entries.
    EXPECT_EQ(assetgen::placedPath("/r", m.entries[0]), assetgen::placedPath("/r", m.entries[1]));
}

}  // namespace
