// The local leaderboard (leaderboard.json) as the pause menu reads it: the file is written into a
// scratch folder, a board loads it, the running game's place is asked and one game is recorded,
// which writes the board back (or a damaged file is set aside first).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/log.h"
#include "scratch_dir.h"
#include "stats/local_leaderboard.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::scratchDir() / stats::kLeaderboardFileName;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    stats::LocalLeaderboard board(file);
    (void)board.placeFor(static_cast<int>(size));
    board.record(static_cast<int>(size), 1798200000);
    // Only the first name for a damaged copy is ever needed again.
    std::error_code ignored;
    std::filesystem::remove(file.string() + ".bad", ignored);
    return 0;
}
