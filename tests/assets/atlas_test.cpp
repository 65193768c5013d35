// The two atlases: every frame a screen names resolves in the atlas the manifest puts it in,
// with a rectangle inside its texture, clear of its neighbours, at twice its design size.
#include <gtest/gtest.h>

#include <map>

#include "asset_test_support.h"
#include "engine/files.h"
#include "engine/plist.h"

namespace fs = std::filesystem;

namespace {

struct Rect {
    int x, y, w, h;
};

struct LoadedAtlas {
    std::string stem;
    std::map<std::string, Rect> frames;
    assettest::Surface texture;
};

class Atlases : public ::testing::Test {
protected:
    // Googletest calls this before each test, so each one gets freshly loaded atlases. A failed
    // ASSERT here keeps the test body from running on a half-filled list.
    void SetUp() override {
        assettest::resourceRoot();
        for (const auto* a : assettest::manifest().ofKind("atlas")) {
            // Read the way the splash screen loads it: by name through the search paths.
            auto plist = engine::readPlist(a->name);
            ASSERT_TRUE(plist) << a->name;
            const auto& root = plist->asMap();
            ASSERT_TRUE(root.count("texture") && root.count("frames")) << a->name;
            LoadedAtlas atlas;
            atlas.stem = fs::path(a->name).stem().string();
            // The texture is looked up beside the plist that was actually found, not through the
            // search paths, so a picture of the same name elsewhere cannot stand in for it.
            fs::path dir = fs::path(engine::files().fullPathFor(a->name)).parent_path();
            atlas.texture = assettest::loadRgba((dir / root.at("texture").asString()).string());
            ASSERT_TRUE(atlas.texture) << a->name << " has no readable texture";
            for (const auto& [name, v] : root.at("frames").asMap()) {
                const auto& r = v.asMap();
                atlas.frames[name] = {r.at("x").asInt(), r.at("y").asInt(), r.at("w").asInt(),
                                      r.at("h").asInt()};
            }
            // The surface has a single owner, so the atlas can be moved into the list but not
            // copied.
            atlases_.push_back(std::move(atlas));
        }
        // The tests loop over this list, and an empty one would let them pass without checking a
        // thing.
        ASSERT_EQ(atlases_.size(), 2u);
    }
    std::vector<LoadedAtlas> atlases_;
};

TEST_F(Atlases, EveryListedFrameResolvesInItsAtlasOnly) {
    for (const auto* e : assettest::manifest().ofKind("frame")) {
        // Counts the atlases that hold the frame: 0 means it was never packed, 2 means it was
        // packed twice, and both fail below.
        int holders = 0;
        for (const auto& a : atlases_) {
            if (!a.frames.count(e->name)) continue;
            ++holders;
            EXPECT_EQ(a.stem, e->via) << e->name << " sits in the wrong atlas";
            float w = 0, h = 0;
            ASSERT_TRUE(e->size(&w, &h));
            // Sizes are rounded, not cut: a design width of 20.3 doubles to 40.6 and must give 41
            // pixels, where a plain cast would give 40.
            EXPECT_EQ(a.frames.at(e->name).w, static_cast<int>(std::lround(w * 2))) << e->name;
            EXPECT_EQ(a.frames.at(e->name).h, static_cast<int>(std::lround(h * 2))) << e->name;
        }
        EXPECT_EQ(holders, 1) << "frame " << e->name;
    }
    // And nothing stale: an atlas holds only listed frames.
    for (const auto& a : atlases_)
        for (const auto& [name, r] : a.frames)
            EXPECT_NE(assettest::manifest().find("frame", name), nullptr) << name;
}

TEST_F(Atlases, RectanglesFitTheTextureAndKeepTheirPadding) {
    for (const auto& a : atlases_) {
        EXPECT_LE(a.texture->w, 2048);
        EXPECT_LE(a.texture->h, 2048);
        // An indexable copy of the map lets the inner loop start at i + 1, so a pair is compared
        // once and a frame is not compared with itself.
        std::vector<std::pair<std::string, Rect>> list(a.frames.begin(), a.frames.end());
        for (size_t i = 0; i < list.size(); ++i) {
            const Rect& r = list[i].second;
            // Column 0 and the last column must stay free, and the same holds for rows. In a
            // texture 2048 wide, a frame 100 wide can start at 1947 at the latest, since 1947 +
            // 100 = 2047 is still below 2048.
            EXPECT_TRUE(r.x >= 1 && r.y >= 1 && r.x + r.w < a.texture->w &&
                        r.y + r.h < a.texture->h)
                << list[i].first << " touches or leaves the texture edge";
            for (size_t j = i + 1; j < list.size(); ++j) {
                const Rect& q = list[j].second;
                // A gap of one pixel on one axis is enough. A frame at x = 1 with w = 10 covers
                // columns 1 to 10, so its right neighbour may start at 12, which leaves column 11
                // clear.
                bool apart = r.x + r.w + 1 <= q.x || q.x + q.w + 1 <= r.x || r.y + r.h + 1 <= q.y ||
                             q.y + q.h + 1 <= r.y;
                EXPECT_TRUE(apart) << list[i].first << " and " << list[j].first << " overlap";
            }
        }
    }
}

TEST_F(Atlases, FramesHoldAPictureAndTransparentMargins) {
    for (const auto& a : atlases_) {
        SDL_Surface* t = a.texture.get();
        for (const auto& [name, r] : a.frames) {
            long visible = 0;
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) visible += assettest::alphaAt(t, x, y) > 128;
            // More than one pixel in 25 must be over half opaque: a 50 x 50 frame needs at least
            // 101 of its 2500. The cast makes the product a long before it is divided.
            EXPECT_GT(visible, static_cast<long>(r.w) * r.h / 25) << name << " is almost empty";
            // The padding column just left of the frame stays clear so sampling never bleeds.
            for (int y = r.y; y < r.y + r.h; ++y)
                ASSERT_EQ(assettest::alphaAt(t, r.x - 1, y), 0) << name << " bleeds at row " << y;
        }
    }
}

}  // namespace
