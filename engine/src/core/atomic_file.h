// Crash-safe replacement of a file, shared by writeFileAtomically and the key-value store.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine::detail {

// Writes `data` to a temporary file of its own beside `path`, syncs it, then (when `keepPrevious`
// is not empty) renames the current file to `keepPrevious`, renames the temporary file over `path`
// and syncs the folder. A kill at any point leaves `path` whole (old or new), or, only in the
// instant between the two renames, `path` missing and the old contents in `keepPrevious`. False and
// a log line on failure.
bool replaceFile(const std::filesystem::path& path, const std::string& data,
                 const std::filesystem::path& keepPrevious);

// The errno of this thread's last failed replaceFile (0 after a success).
int lastReplaceError();

// A fresh temporary name for `path`, "<path>.tmp.<pid>.<n>", never handed out twice.
std::filesystem::path temporaryPathFor(const std::filesystem::path& path);

// Removes the temporary files of `path` left by killed writers: those of processes that no longer
// run (and an old plain "<path>.tmp"). Returns what was removed.
std::vector<std::filesystem::path> removeStaleTemporaries(const std::filesystem::path& path);

}  // namespace engine::detail
