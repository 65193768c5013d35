// A private folder for harnesses whose parser reads through the store or the writable
// directory: made once per process (parallel jobs each get their own) and removed at exit.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz {

inline const std::filesystem::path& scratchDir() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "blockgame-fuzz-XXXXXX");
        if (!::mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    // Registered once the path exists, so it runs before the path is destroyed.
    static const bool removedAtExit = [] {
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchDir(), ignored);
        });
        return true;
    }();
    (void)removedAtExit;
    return dir;
}

}  // namespace fuzz
