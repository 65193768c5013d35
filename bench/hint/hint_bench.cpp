// The first game's hint, the one screen that animates without end: the CPU of one of its frames
// (every thread of the process, drawing and presenting included) in a 405 x 720 window with the
// renderer the engine picks, against the same window drawn by SDL's software renderer (forced
// with SDL_RENDER_DRIVER) and by SDL's OpenGL renderer (forced; on a machine without a GPU a
// software rasteriser), in one run. The offscreen line draws the frame on a surface with the
// software renderer, from the full-size artwork that offscreen mode keeps for screenshots.
// Run it on the display to measure, e.g.
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./hint_bench
// A window benchmark's label names the renderer it drew with; without a display they skip.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <engine/director.h>
#include <engine/log.h>
#include <game/main_game.h>

#include "fresh_process.h"
#include "game_resources.h"

namespace {

constexpr engine::Size kWindow{405, 720};

// The renderer the engine says it draws with ("" in offscreen mode, which has one kind only).
std::string startDirector(engine::BackendMode mode) {
    std::string renderer;
    const engine::LogSinkId sink = engine::addLogSink([&renderer](const std::string& line) {
        const std::string prefix = "engine: drawing with the ";
        if (line.rfind(prefix, 0) == 0)
            renderer = line.substr(prefix.size(), line.find(" renderer") - prefix.size());
    });
    engine::Director& d = engine::director();
    d.shutdown();
    engine::BackendOptions options;
    options.mode = mode;
    options.frameSize = kWindow;
    d.startBackend(options);
    engine::removeLogSink(sink);
    d.setDesignSize({640, 1136});
    d.setContentScaleFactor(2);
    d.setFrameInterval(0);
    d.startLoop();
    engine::spriteFrames().clear();
    return renderer;
}

// A first game with its hint running (the hand starts after the tray has slid in).
bool showHint() {
    test_support::FreshProcess::resetSingletons();
    if (!test_support::loadGameResources()) return false;
    auto scene = MainGame::createScene();
    engine::director().replaceScene(scene);
    for (int i = 0; i < 90; ++i) engine::director().step();
    auto* game = dynamic_cast<MainGame*>(scene->childByTag(GameLayerHooks::kTag).get());
    return game && game->firstGameHint.isShowing();
}

void hintFrames(benchmark::State& state, engine::BackendMode mode, const char* forcedDriver) {
    test_support::FreshProcess fresh;
    engine::setLogToStderr(false);
    if (forcedDriver) ::setenv("SDL_RENDER_DRIVER", forcedDriver, 1);
    const std::string renderer = startDirector(mode);
    if (forcedDriver) ::unsetenv("SDL_RENDER_DRIVER");
    if (engine::director().mode() != mode) {
        state.SkipWithError("no window here (run it on a display)");
        engine::director().shutdown();
        return;
    }
    if (!showHint()) {
        state.SkipWithError("no hint shown (build the assets target)");
        engine::director().shutdown();
        return;
    }
    state.SetLabel(renderer.empty() ? "software, on a surface" : renderer);
    for (auto _ : state) {
        if (mode == engine::BackendMode::Window) {
            engine::director().run(1);  // events, the frame, its drawing and presenting
        } else {
            engine::director().step();
            engine::director().drawFrame();
        }
    }
    state.counters["quads"] = static_cast<double>(engine::director().lastFrameQuads());
    engine::director().replaceScene(std::make_shared<engine::Scene>());
    engine::director().step();
    engine::director().shutdown();
}

void BM_HintFrameWindowEnginePick(benchmark::State& state) {
    hintFrames(state, engine::BackendMode::Window, nullptr);
}
void BM_HintFrameWindowForcedSoftware(benchmark::State& state) {
    hintFrames(state, engine::BackendMode::Window, "software");
}
void BM_HintFrameWindowForcedOpenGL(benchmark::State& state) {
    hintFrames(state, engine::BackendMode::Window, "opengl");
}
void BM_HintFrameOffscreenFullArtwork(benchmark::State& state) {
    hintFrames(state, engine::BackendMode::Offscreen, nullptr);
}

}  // namespace

// CPU of the whole process: a GL driver rasterises on threads of its own. The OpenGL window
// comes first: after a software window in the same process SDL no longer makes one.
BENCHMARK(BM_HintFrameWindowForcedOpenGL)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_HintFrameWindowEnginePick)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_HintFrameWindowForcedSoftware)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_HintFrameOffscreenFullArtwork)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
