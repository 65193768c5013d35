// Headless games per minute: `blockgame --headless --autoplay 200` as a child process, its wall
// time against its CPU time (user + system, from wait4). The data folder is made under TMPDIR
// (default /tmp): the game-over writes sync it, so its disk counts in the wall time.
//   ./headless_bench
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

// Launches the game program once per iteration with a fixed command line, waits for it to end, and
// adds its elapsed time and its CPU time to running totals. The totals become games-per-minute
// counters after the last iteration. A failed launch or a non-zero exit ends the benchmark early,
// before any counter is set.
extern char** environ;

namespace {

constexpr int kGames = 200;

double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

void BM_HeadlessGames(benchmark::State& state) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("bench_headless_" + std::to_string(::getpid()));
    double wall = 0, cpu = 0;
    for (auto _ : state) {
        // Removed before the clock below starts, so each run begins without saved data and the
        // deletion stays out of the wall total.
        std::filesystem::remove_all(dir);
        std::string exe = BLOCKGAME_PROGRAM;
        std::string games = std::to_string(kGames);
        std::string data = dir.string();
        char headless[] = "--headless", autoplay[] = "--autoplay", seed[] = "--seed",
             seedValue[] = "5", quiet[] = "--quiet", dataDir[] = "--data-dir";
        // The pointers refer to the strings and arrays above, which must outlive the spawn call;
        // the null entry ends the list.
        char* argv[] = {exe.data(), headless, autoplay, games.data(), seed,
                        seedValue,  quiet,    dataDir,  data.data(),  nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = -1;
        const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            state.SkipWithError("cannot start blockgame");
            return;
        }
        int status = 0;
        rusage usage{};
        ::wait4(pid, &status, 0, &usage);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += seconds(usage.ru_utime) + seconds(usage.ru_stime);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("blockgame failed");
            return;
        }
    }
    std::filesystem::remove_all(dir);
    // With 3 iterations this is 600 games; a wall total of 12 s would give 600 * 60 / 12 = 3000
    // games per minute.
    const double played = static_cast<double>(kGames) * static_cast<double>(state.iterations());
    state.counters["games_per_min_wall"] = played * 60.0 / wall;
    state.counters["games_per_min_cpu"] = played * 60.0 / cpu;
    // Above 1 the child spent time waiting, for instance on the disk; below 1 it ran on several
    // cores at once.
    state.counters["wall_over_cpu"] = wall / cpu;
}

}  // namespace

// Real time is reported because the work happens in the child, whose CPU time this process's own
// clock does not count.
BENCHMARK(BM_HeadlessGames)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
