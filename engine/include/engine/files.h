// Where files live: the writable directory for the player's data, and the ordered search paths
// through which resources (pictures, fonts, sounds, property lists) are found by name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Set up on the main thread at start-up; after that, reading from other threads is safe as long
// as nobody changes the paths.
class FileUtils {
public:
    // The directory for the store, the score history and logs, kept absolute. Set by the
    // program; until then $XDG_DATA_HOME/blockgame (when absolute), or ~/.local/share/blockgame.
    // Created when set or first asked.
    void setWritableDir(const std::filesystem::path& dir);
    std::filesystem::path writableDir();

    // The resource root that relative search paths hang off (the build's resources folder by
    // default, or $BLOCKGAME_RESOURCES when set).
    void setResourceRoot(const std::filesystem::path& root);
    const std::filesystem::path& resourceRoot() const { return resourceRoot_; }

    // Search paths are tried in order; a relative path is taken under the resource root.
    // The resource root itself is always tried last.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // The first existing file for `name` through the search paths ("" when none). An absolute
    // name is returned as it is if it exists.
    std::string fullPathFor(const std::string& name) const;
    bool exists(const std::string& name) const { return !fullPathFor(name).empty(); }

    // Whole file contents by resource name or absolute path; nullopt when missing or unreadable.
    std::optional<std::string> readText(const std::string& name) const;

    FileUtils();

private:
    std::filesystem::path writableDir_;
    std::filesystem::path resourceRoot_;
    std::vector<std::string> searchPaths_;
};

FileUtils& files();

// Whole contents of the file at `path` itself, never looked up along the resource search paths:
// for the player's files in the writable directory. nullopt when missing or unreadable.
std::optional<std::string> readFileText(const std::filesystem::path& path);

// Writes `data` to `path` atomically: temporary file in the same folder, sync, rename, sync
// folder. False (and a log line) on failure, in which case the old file is untouched.
bool writeFileAtomically(const std::filesystem::path& path, const std::string& data);
// The errno of this thread's last failed writeFileAtomically (0 after a success).
int lastWriteError();

}  // namespace engine
