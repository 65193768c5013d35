// What the install tests share: where the fixture put the install and the package, a command's
// output, and a copy of the installed program to take parts away from.
#pragma once

#include <filesystem>
#include <string>

#include "program_runner.h"

namespace install_test {

std::filesystem::path prefix();       // the `cmake --install` prefix
std::filesystem::path packageFile();  // the .deb ("" when there is none)

struct Output {
    int status = -1;
    std::string text;  // stdout and stderr together
};
// Runs `command` with sh; its exit status and everything it printed.
Output run(const std::string& command);

// The installed program started from `workDir`, with no resource folder named by the
// environment, so it finds its own.
Launch installedLaunch(const std::filesystem::path& program, const std::filesystem::path& workDir);

// Width and height of a PNG file from its header (0, 0 when it is no PNG).
std::pair<int, int> pngSize(const std::filesystem::path& file);

}  // namespace install_test
