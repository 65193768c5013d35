// The score history (score.json) as the statistics read it: the file is written into a scratch
// writable directory, a fresh StatsHelper loads it, everything the screens ask is asked, and
// one game is recorded, which writes the history back (or sets a damaged file aside).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/store.h"
#include "scratch_dir.h"
#include "stats/stats_helper.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    engine::files().setWritableDir(fuzz::scratchDir());
    engine::openStore(fuzz::scratchDir() / "store.dat");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(fuzz::scratchDir() / kScoreFileName, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    StatsHelper::resetInstanceForTesting();
    StatsHelper* stats = StatsHelper::getInstance();
    stats->loadData();
    const auto entries = stats->historyEntries();
    (void)stats->historyTotal();
    (void)stats->chartValuesForToday();
    for (int index = -1; index <= static_cast<int>(entries.size()); ++index)
        (void)stats->checkIfSameDate(1, 1, 26, index);
    stats->addNewScore(static_cast<int>(size));
    // Only the first name for a damaged copy is ever needed again.
    std::error_code ignored;
    std::filesystem::remove(fuzz::scratchDir() / (std::string(kScoreFileName) + ".bad"), ignored);
    return 0;
}
