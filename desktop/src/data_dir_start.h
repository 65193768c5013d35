// The data folder at start: made absolute, checked against the path limit, created and locked.
#pragma once

#include <filesystem>
#include <optional>

#include "data_dir_lock.h"

namespace desktop {

// The absolute data folder, locked through `lock`; nullopt after telling the player why it cannot
// be used (on stderr, and in a message box when `window`), in which case the program exits with 2.
// An empty `requested` is the engine's default folder.
std::optional<std::filesystem::path> openDataDir(const std::filesystem::path& requested,
                                                 bool window, DataDirLock& lock);

// The longest path the folder may have so that every file the game keeps in it (with its
// temporary and set-aside names) stays within the system's path limit.
std::size_t longestDataDirPath();

}  // namespace desktop
