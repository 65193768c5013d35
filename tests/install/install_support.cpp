#include "install_support.h"

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <fstream>

namespace install_test {

namespace fs = std::filesystem;

fs::path prefix() {
    return fs::path(INSTALL_STAGE) / "prefix";
}

fs::path packageFile() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(INSTALL_STAGE) / "package", ec))
        if (entry.path().extension() == ".deb") return entry.path();
    return {};
}

Output run(const std::string& command) {
    Output out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> chunk;
    std::size_t n;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
        out.text.append(chunk.data(), n);
    const int status = pclose(pipe);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

Launch installedLaunch(const fs::path& program, const fs::path& workDir) {
    Launch launch;
    // Empty means unset to the program, so the test's own resource setting does not leak in.
    launch.env = {{"BLOCKGAME_RESOURCES", ""}};
    launch.program = program;
    launch.workingDir = workDir;
    return launch;
}

std::pair<int, int> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return {0, 0};
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (header[i] != signature[i]) return {0, 0};
    auto be32 = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return {be32(16), be32(20)};
}

}  // namespace install_test
