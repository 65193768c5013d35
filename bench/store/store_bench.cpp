// Cost of one store flush (encode, write, fsync, rename, fsync folder) with 200 keys, the size
// of a well-played profile: scores, settings, the saved game and analytics counters.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/store.h"

namespace {

void BM_StoreFlush200Keys(benchmark::State& state) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("bench_store_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        engine::KeyValueStore store(dir / "store.dat");
        for (int i = 0; i < 200; ++i) {
            const std::string key = "key_" + std::to_string(i);
            switch (i % 4) {
                case 0:
                    store.setInt(key, i);
                    break;
                case 1:
                    store.setDouble(key, i * 0.25);
                    break;
                case 2:
                    store.setBool(key, i % 3 == 0);
                    break;
                default:
                    store.setString(key, "value of some length " + std::to_string(i));
            }
        }
        int n = 0;
        for (auto _ : state) {
            store.setInt("key_0", ++n);  // a flush of an unchanged store writes nothing
            benchmark::DoNotOptimize(store.flush());
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreFlush200Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
