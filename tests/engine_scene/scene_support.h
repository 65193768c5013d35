// Helpers for the scene suites: a headless director set up per test with a scratch folder first
// on the search path, and tiny PNG pictures and atlases written on the spot.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/scene.h"
#include "temp_dir.h"

namespace scene_test {

inline const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Writes a w x h PNG whose pixel (x, y) (y from the top) has the colour fn(x, y) as RGBA.
inline void writePng(const std::string& path, int w, int h,
                     const std::function<SDL_Color(int, int)>& fn) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            SDL_Color c = fn(x, y);
            auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

inline void writeSolidPng(const std::string& path, int w, int h, SDL_Color c) {
    writePng(path, w, h, [c](int, int) { return c; });
}

inline void writeText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

struct FrameRect {
    std::string name;
    int x, y, w, h;
};

inline std::string atlasPlist(const std::string& texture, const std::vector<FrameRect>& frames) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>texture</key><string>" +
        texture + "</string><key>frames</key><dict>";
    for (const auto& f : frames) {
        s += "<key>" + f.name + "</key><dict><key>x</key><integer>" + std::to_string(f.x) +
             "</integer><key>y</key><integer>" + std::to_string(f.y) +
             "</integer><key>w</key><integer>" + std::to_string(f.w) +
             "</integer><key>h</key><integer>" + std::to_string(f.h) + "</integer></dict>";
    }
    return s + "</dict></dict></plist>\n";
}

// Every test starts from a clean headless director: null mode, design 640 x 1136, content
// scale 1, frame interval 1/60, and the temp folder first in the search paths.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { reset(engine::BackendMode::Null, {640, 1136}); }
    void TearDown() override { engine::director().shutdown(); }

    void reset(engine::BackendMode mode, engine::Size frame, engine::Size design = {640, 1136},
               float contentScale = 1) {
        auto& d = engine::director();
        d.shutdown();
        engine::BackendOptions o;
        o.mode = mode;
        o.frameSize = frame;
        ASSERT_TRUE(d.startBackend(o));
        d.setDesignSize(design);
        d.setContentScaleFactor(contentScale);
        engine::files().setSearchPaths({tmp.path().string()});
    }

    // Steps `n` frames of exactly 1/60 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::director().step();
    }

    test_support::TempDir tmp;
};

// The same with an empty scene running, for the suites that build under it.
class RunningSceneTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene = std::make_shared<engine::Scene>();
        engine::director().runScene(scene);
    }
    std::shared_ptr<engine::Scene> scene;
};

}  // namespace scene_test
