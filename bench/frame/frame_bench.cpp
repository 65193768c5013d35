// One frame (scheduler update, actions, visit/draw) of a scene of 300 sprites that all run
// actions, in null mode and drawn offscreen by the software renderer; and in a window, a frame
// of the window loop against the first frame after a lost render device (every texture made
// again from its source).
//   SDL_VIDEODRIVER=dummy ./frame_bench
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"

using namespace engine;
namespace a = engine::actions;

namespace {

std::filesystem::path makeAssets() {
    auto dir = std::filesystem::temp_directory_path() / ("frame_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 116, 116, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 230, 120, 40, 255));
    IMG_SavePNG(s, (dir / "block.png").string().c_str());
    SDL_FreeSurface(s);
    return dir;
}

void buildScene() {
    auto scene = std::make_shared<Scene>();
    scene->addChild(std::make_shared<ColorLayer>(Color4{30, 30, 60, 255}));
    Size v = director().designSize();
    for (int i = 0; i < 300; ++i) {
        auto s = Sprite::fromFile("block.png");
        s->setPosition(static_cast<float>(i % 20) * v.width / 20,
                       static_cast<float>(i / 20) * v.height / 15);
        s->setOpacity(static_cast<std::uint8_t>(128 + i % 128));
        s->runAction(a::repeatForever(a::sequence(
            {a::spawn({a::moveBy(0.5f, {10, 5}), a::easeInOut(a::scaleTo(0.5f, 0.8f), 2)}),
             a::spawn({a::moveBy(0.5f, {-10, -5}), a::fadeTo(0.5f, 200), a::scaleTo(0.5f, 1)})})));
        scene->addChild(s, i % 3);
    }
    auto label = Label::make("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 34, "12345");
    label->setPosition(v.width / 2, v.height - 80);
    scene->addChild(label, 10);
    director().runScene(scene);
}

void runFrames(benchmark::State& state, BackendMode mode) {
    auto dir = makeAssets();
    director().shutdown();
    BackendOptions o;
    o.mode = mode;
    o.frameSize = {640, 1136};
    director().startBackend(o);
    director().setDesignSize({640, 1136});
    director().setContentScaleFactor(2);
    files().setSearchPaths({dir.string()});
    buildScene();
    director().step();  // textures and text made once, as in a running game
    for (auto _ : state) {
        director().step();
        // The offscreen mode draws only when asked; here every frame is a picture.
        if (mode == BackendMode::Offscreen) director().drawFrame();
    }
    state.counters["quads"] = static_cast<double>(director().lastFrameQuads());
    director().shutdown();
    std::filesystem::remove_all(dir);
}

void BM_Frame300Null(benchmark::State& state) {
    runFrames(state, BackendMode::Null);
}
void BM_Frame300Offscreen(benchmark::State& state) {
    runFrames(state, BackendMode::Offscreen);
}

// The window loop's frame (dummy video driver), with or without SDL_RENDER_DEVICE_RESET queued
// before it.
void windowFrames(benchmark::State& state, bool reset) {
    auto dir = makeAssets();
    director().shutdown();
    BackendOptions o;
    o.mode = BackendMode::Window;
    o.frameSize = {640, 1136};
    if (!director().startBackend(o) || director().mode() != BackendMode::Window) {
        state.SkipWithError("no window under this video driver");
        return;
    }
    director().setDesignSize({640, 1136});
    director().setContentScaleFactor(2);
    director().setFrameInterval(0);
    files().setSearchPaths({dir.string()});
    buildScene();
    director().run(1);
    for (auto _ : state) {
        if (reset) {
            SDL_Event e{};
            e.type = SDL_RENDER_DEVICE_RESET;
            SDL_PushEvent(&e);
        }
        director().requestRedraw();
        director().run(1);
    }
    state.counters["textures"] = static_cast<double>(pictureCacheStats().rendererCopies);
    director().shutdown();
    std::filesystem::remove_all(dir);
}

void BM_WindowFrame(benchmark::State& state) {
    windowFrames(state, false);
}
void BM_FirstFrameAfterDeviceReset(benchmark::State& state) {
    windowFrames(state, true);
}

}  // namespace

BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstFrameAfterDeviceReset)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame300Null)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame300Offscreen)->Unit(benchmark::kMicrosecond);
