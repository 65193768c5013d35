// blockgame: the game in a window, or headless for bots, screenshots and tests.
#include <cstdio>
#include <string>
#include <vector>

#include "command_line.h"
#include "program.h"
#include "program_version.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const desktop::ParseResult parsed = desktop::parseCommandLine(args);
    // A parse error wins over help and version: usage then goes to stderr with status 2, while
    // requested help goes to stdout with 0.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "blockgame: %s\n%s", parsed.error.c_str(), desktop::usageText());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(desktop::usageText(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::puts(desktop::versionText().c_str());
        return 0;
    }
    // Its status becomes the process's: 2 when start-up fails, 1 when a bot or walk fails or data
    // stays unsaved.
    return desktop::runProgram(parsed.options);
}
