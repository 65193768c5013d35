// Crash-safe replacement of a file, shared by writeFileAtomically and the key-value store.
#pragma once

#include <filesystem>
#include <string>

namespace engine::detail {

// Writes `data` to "<path>.tmp", syncs it, then (when `keepPrevious` is not empty) renames the
// current file to `keepPrevious`, renames the temporary file over `path` and syncs the folder.
// A kill at any point leaves `path` whole (old or new), or, only in the instant between the two
// renames, `path` missing and the old contents in `keepPrevious`. False and a log line on failure.
bool replaceFile(const std::filesystem::path& path, const std::string& data,
                 const std::filesystem::path& keepPrevious);

// The temporary file that replaceFile writes before renaming it into place.
std::filesystem::path temporaryPathFor(const std::filesystem::path& path);

}  // namespace engine::detail
