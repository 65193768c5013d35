// The frame of the drop that ends a game against the frame of a move that leaves room, and
// against one crash-safe replace of the store on the same disk, in one run. The data folder is
// made under TMPDIR (default /tmp): point it at the disk to measure.
//   ./gameover_bench
// Counters per game over: main_thread_replaces and main_thread_fsyncs (what the losing frame
// itself syncs), and, once the writer thread is done, store_replaces (the store's own count),
// history_replaces (score.json replaced: its inode changes), replaces and fsyncs (every thread).
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <engine/director.h>
#include <engine/disk_writer.h>
#include <engine/log.h>
#include <engine/store.h>
#include <game/main_game.h>
#include <rules/board_rules.h>

#include "fresh_process.h"
#include "game_resources.h"

namespace {

constexpr int kSquare3 = 18;
constexpr engine::Vec2 kBesideTheTray{20, 1000};

ino_t inodeOf(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The game's screens on the null backend with its resources, the level table read as at a start.
bool startGame() {
    engine::setLogToStderr(false);
    if (!test_support::startGameDirector()) return false;
    test_support::FreshProcess::resetSingletons();
    return true;
}

MainGame& newGame() {
    auto scene = MainGame::createScene();
    engine::director().replaceScene(scene);
    engine::director().step();
    engine::director().step();
    return *dynamic_cast<MainGame*>(scene->childByTag(GameLayerHooks::kTag).get());
}

void setTray(MainGame& game) {
    for (int slot = 0; slot < kTraySlots; ++slot) {
        game.rules.setMiniBlock(slot, Hinh(kSquare3, 0, 0, 0), true);
        game.miniBlockRestored(slot, true);
    }
}

// A tap beside the tray ends the move: the rules check whether any piece still fits.
void BM_MoveEndWithRoomLeft(benchmark::State& state) {
    test_support::FreshProcess fresh;
    if (!startGame()) {
        state.SkipWithError("no game resources (build the assets target)");
        return;
    }
    MainGame& game = newGame();
    setTray(game);
    engine::director().step();
    for (auto _ : state) {
        engine::director().injectTap(kBesideTheTray);
        engine::director().step();
    }
    engine::director().replaceScene(std::make_shared<engine::Scene>());
    engine::director().step();
}

// The same tap on a board without room: the game ends in this frame.
void BM_LosingFrame(benchmark::State& state) {
    test_support::FreshProcess fresh;
    if (!startGame()) {
        state.SkipWithError("no game resources (build the assets target)");
        return;
    }
    const std::filesystem::path history = fresh.dir() / "score.json";
    std::uint64_t storeReplaces = 0;
    std::uint64_t historyReplaces = 0;
    engine::DiskWork onMain, inAll;
    for (auto _ : state) {
        state.PauseTiming();
        MainGame& game = newGame();
        for (int r = 0; r < kBoardSize; ++r)
            for (int c = 0; c < kBoardSize; ++c) game.rules.cell(r, c).value = r == c ? 0 : 1;
        setTray(game);
        engine::store().setBool(kKeySaveGameData, true);
        engine::store().flush();
        engine::director().step();
        engine::finishWrites();  // the disk is quiet when the losing frame starts
        const std::uint64_t before = engine::store().replaceCount();
        const ino_t historyBefore = inodeOf(history);
        const engine::DiskWork mainBefore = engine::diskWorkOnThisThread();
        const engine::DiskWork allBefore = engine::diskWorkInAll();
        state.ResumeTiming();

        engine::director().injectTap(kBesideTheTray);
        engine::director().step();

        state.PauseTiming();
        const engine::DiskWork mainAfter = engine::diskWorkOnThisThread();
        if (game.rules.gameState != kGameLost) state.SkipWithError("the game did not end");
        engine::finishWrites();
        const engine::DiskWork allAfter = engine::diskWorkInAll();
        onMain.replaces += mainAfter.replaces - mainBefore.replaces;
        onMain.fsyncs += mainAfter.fsyncs - mainBefore.fsyncs;
        inAll.replaces += allAfter.replaces - allBefore.replaces;
        inAll.fsyncs += allAfter.fsyncs - allBefore.fsyncs;
        storeReplaces += engine::store().replaceCount() - before;
        if (inodeOf(history) != historyBefore) ++historyReplaces;
        state.ResumeTiming();
    }
    const double games = static_cast<double>(state.iterations());
    auto perGame = [games](std::uint64_t n) { return static_cast<double>(n) / games; };
    state.counters["main_thread_replaces"] = perGame(onMain.replaces);
    state.counters["main_thread_fsyncs"] = perGame(onMain.fsyncs);
    state.counters["store_replaces"] = perGame(storeReplaces);
    state.counters["history_replaces"] = perGame(historyReplaces);
    state.counters["replaces"] = perGame(inAll.replaces);
    state.counters["fsyncs"] = perGame(inAll.fsyncs);
    engine::director().replaceScene(std::make_shared<engine::Scene>());
    engine::director().step();
}

// One crash-safe replace of the store as a game leaves it, on the same disk.
void BM_OneStoreReplace(benchmark::State& state) {
    test_support::FreshProcess fresh;
    if (!startGame()) {
        state.SkipWithError("no game resources (build the assets target)");
        return;
    }
    newGame();
    int n = 0;
    for (auto _ : state) {
        engine::store().setInt("bench counter", ++n);  // an unchanged store writes nothing
        benchmark::DoNotOptimize(engine::store().flush());
    }
    engine::director().replaceScene(std::make_shared<engine::Scene>());
    engine::director().step();
}

}  // namespace

BENCHMARK(BM_MoveEndWithRoomLeft)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LosingFrame)->Unit(benchmark::kMicrosecond)->Iterations(40);
BENCHMARK(BM_OneStoreReplace)->Unit(benchmark::kMicrosecond);
