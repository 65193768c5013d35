// Reading a file of the data folder by its own path: the player's files are real files on every
// platform, unlike the resources, which a phone keeps inside its package.
#include <fstream>
#include <sstream>

#include "engine/files.h"

namespace engine {

std::optional<std::string> readFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

}  // namespace engine
