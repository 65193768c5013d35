// Every file a screen loads by name resolves through the engine's search paths to the file the
// generator made, decodes, and has the size its layout expects.
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "asset_test_support.h"
#include "engine/files.h"

namespace fs = std::filesystem;

namespace {

class GeneratedResources : public ::testing::Test {
protected:
    void SetUp() override { root_ = assettest::resourceRoot(); }
    fs::path root_;
};

TEST_F(GeneratedResources, EveryFileResolvesWhereTheGeneratorPutIt) {
    for (const auto& e : assettest::manifest().entries) {
        if (e.kind == "frame") continue;
        std::string found = engine::files().fullPathFor(e.name);
        ASSERT_FALSE(found.empty()) << e.kind << " '" << e.name << "' does not resolve";
        std::error_code ec;
        EXPECT_TRUE(fs::equivalent(found, assetgen::placedPath(root_, e), ec))
            << e.name << " resolves to " << found << ", not to its own file";
    }
}

TEST_F(GeneratedResources, PicturesDecodeAtTwiceTheirDesignSize) {
    for (const auto* e : assettest::manifest().ofKind("file")) {
        auto s = assettest::loadRgba(engine::files().fullPathFor(e->name));
        ASSERT_TRUE(s) << e->name << ": " << IMG_GetError();
        float w = 0, h = 0;
        ASSERT_TRUE(e->size(&w, &h));
        EXPECT_EQ(s->w, static_cast<int>(std::lround(w * 2))) << e->name;
        EXPECT_EQ(s->h, static_cast<int>(std::lround(h * 2))) << e->name;
    }
}

TEST_F(GeneratedResources, LayoutSensitivePicturesFitTheirScreens) {
    auto size = [](const std::string& name) {
        auto s = assettest::loadRgba(engine::files().fullPathFor(name));
        EXPECT_TRUE(s) << name;
        return s ? std::make_pair(s->w / 2.0, s->h / 2.0) : std::make_pair(0.0, 0.0);
    };
    // The banner strip is cut from the rectangle (0, 0, 60, 60) of its picture.
    auto strip = size("separated_line_ads.png");
    EXPECT_GE(strip.first * 2, 60);
    EXPECT_GE(strip.second * 2, 60);
    // The board picture frames all 10 x 10 cells: centred on w/2 with cell (0, 0) 285.5 left of
    // the centre and 10.5 above the picture's bottom edge.
    auto board = size("grid_test.png");
    EXPECT_GE(board.first / 2, 285.5);
    EXPECT_GE(board.first / 2, 10 * 57.75 - 285.5);
    EXPECT_GE(board.second, 10.5 + 10 * 57.75);
    // Full-screen backgrounds cover the 640 x 1136 design area without upscaling.
    for (const char* bg : {"img4x/bg/bg_maingame.jpg", "img4x/bg/bg_home.jpg"}) {
        auto s = size(bg);
        EXPECT_GE(s.first, 640) << bg;
        EXPECT_GE(s.second, 1136) << bg;
    }
}

TEST_F(GeneratedResources, PicturesAreNotBlank) {
    for (const auto* e : assettest::manifest().ofKind("file")) {
        auto s = assettest::loadRgba(engine::files().fullPathFor(e->name));
        ASSERT_TRUE(s) << e->name;
        long opaque = 0;
        for (int y = 0; y < s->h; y += 3)
            for (int x = 0; x < s->w; x += 3) opaque += assettest::alphaAt(s.get(), x, y) > 128;
        EXPECT_GT(opaque, (s->w / 3) * (s->h / 3) / 20) << e->name << " is almost empty";
    }
}

TEST_F(GeneratedResources, FontsOpenAndCarryTheirLicences) {
    ASSERT_EQ(TTF_Init(), 0);
    for (const auto* e : assettest::manifest().ofKind("font")) {
        std::string path = engine::files().fullPathFor(e->name);
        TTF_Font* f = TTF_OpenFont(path.c_str(), 34);
        ASSERT_NE(f, nullptr) << e->name << ": " << TTF_GetError();
        int w = 0, h = 0;
        EXPECT_EQ(TTF_SizeUTF8(f, "GAME OVER 1234", &w, &h), 0);
        EXPECT_GT(w, 100) << e->name;
        TTF_CloseFont(f);
        if (e->has("licencefile")) {
            EXPECT_TRUE(fs::is_regular_file(fs::path(path).parent_path() / e->arg("licencefile")))
                << e->name;
        }
    }
    TTF_Quit();
}

// Scans the screens' sources for resource names in string literals: each must be listed, so
// a screen cannot ask for a picture, sound or font that the build does not make.
TEST_F(GeneratedResources, EveryNameInTheCodeIsListed) {
    // Patterns ("%d", "<page>") are built at run time and checked by their screens' tests.
    const std::regex literal(R"re("([^"%\\<>{}*\n]+\.(png|jpg|wav|ttf|plist))")re");
    std::set<std::string> listed;
    for (const auto& e : assettest::manifest().entries) listed.insert(e.name);
    int scanned = 0;
    for (const char* dir : {"game", "app", "stats", "desktop"}) {
        fs::path base = fs::path(SOURCE_ROOT) / dir;
        if (!fs::exists(base)) continue;
        for (const auto& f : fs::recursive_directory_iterator(base)) {
            auto ext = f.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(f.path());
            std::stringstream ss;
            ss << in.rdbuf();
            std::string text = ss.str();
            ++scanned;
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
                std::string name = (*it)[1].str();
                EXPECT_TRUE(listed.count(name))
                    << f.path() << " uses \"" << name << "\", which tools/assetgen/manifest.txt "
                    << "does not list";
            }
        }
    }
    SUCCEED() << scanned << " source files scanned";
}

}  // namespace
