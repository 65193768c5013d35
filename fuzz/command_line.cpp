// The desktop program's command line (without the program's name): the input's NUL bytes
// separate the arguments. A line that is accepted must hold only what the options allow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string arg;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(arg);
            arg.clear();
        } else {
            arg.push_back(static_cast<char>(data[i]));
        }
    }
    if (size > 0) args.push_back(arg);
    const desktop::ParseResult result = desktop::parseCommandLine(args);
    if (!result.error.empty()) return 0;
    const desktop::Options& o = result.options;
    const bool counts = o.autoplayGames >= 0 && o.autoplayGames <= 1000000 &&
                        o.autoplayMoves >= 0 && o.autoplayMoves <= 1000000;
    const bool movesNeedGames = o.autoplayMoves == 0 || o.autoplayGames > 0;
    const bool oneWalk = o.autoplayGames == 0 || o.screenshotDir.empty();
    if (!counts || !movesNeedGames || !oneWalk) std::abort();
    return 0;
}
