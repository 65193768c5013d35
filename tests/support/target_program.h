// The command line that starts a program of this build: the program itself, or, in a cross build,
// the program behind the emulator that ctest runs the suites with (so no binfmt_misc is needed).
#pragma once

#include <string>
#include <vector>

#ifndef BLOCKGAME_TARGET_EMULATOR
#define BLOCKGAME_TARGET_EMULATOR ""
#endif

namespace test_support {

// The emulator's words (given '|'-separated by the build) followed by `program` and `args`.
inline std::vector<std::string> targetCommand(const std::string& program,
                                              const std::vector<std::string>& args) {
    std::vector<std::string> words;
    const std::string emulator = BLOCKGAME_TARGET_EMULATOR;
    for (std::size_t at = 0; at < emulator.size();) {
        std::size_t end = emulator.find('|', at);
        if (end == std::string::npos) end = emulator.size();
        if (end > at) words.push_back(emulator.substr(at, end - at));
        at = end + 1;
    }
    words.push_back(program);
    words.insert(words.end(), args.begin(), args.end());
    return words;
}

}  // namespace test_support
