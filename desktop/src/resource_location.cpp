/*
 * Gathers the candidate resource folders of the running process, picks the first that passes the
 * marker file check, and words the error when none does. Data flows one way: resourcePlaces()
 * collects paths without checking them, findResources() tests them in order and records each one
 * tried, and missingResourcesMessage() turns that record into text. Errors from the filesystem
 * queries count as "no" or as an empty path instead of being thrown.
 */
#include "resource_location.h"

#include <cstdlib>
#include <system_error>

#include <blockgame/build_settings.h>

namespace desktop {

namespace fs = std::filesystem;

namespace {

// The level table is read at every start, so a folder without it cannot be the resources (an
// empty or unreadable folder included).
constexpr const char* kMarkerFile = "LevelData.plist";

bool holdsResources(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / kMarkerFile, ec);
}

// /usr/bin/blockgame gives /usr/share/blockgame; an empty path, or a program whose folder is not
// named bin, gives an empty result, and that place is then not tried.
fs::path installedResources(const fs::path& executable) {
    const fs::path bin = executable.parent_path();
    if (executable.empty() || bin.filename() != "bin") return {};
    return bin.parent_path() / "share" / "blockgame";
}

// An empty path counts as no match; equivalent() compares the folders on disk, so two spellings of
// one folder, or a symlink to it, still match.
bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}

}  // namespace

ResourceSearch findResources(const ResourcePlaces& places) {
    ResourceSearch search;
    search.executable = places.executable;
    auto tryPlace = [&search](const fs::path& dir) {
        // Recorded before the check, so a folder that fails it still appears in the error message.
        search.tried.push_back(dir.string());
        if (holdsResources(dir)) search.found = dir;
        return !search.found.empty();
    };
    if (!places.option.empty()) {
        tryPlace(places.option);
        return search;
    }
    if (!places.environment.empty()) {
        tryPlace(places.environment);
        return search;
    }
    if (const fs::path installed = installedResources(places.executable); !installed.empty())
        if (tryPlace(installed)) return search;
    // Without /proc the program cannot tell where it is; the build tree is then its best guess.
    const bool inBuildTree = places.executable.empty() ||
                             sameFolder(places.executable.parent_path(), places.buildProgramDir);
    if (inBuildTree && !places.buildResources.empty()) tryPlace(places.buildResources);
    return search;
}

ResourcePlaces resourcePlaces(const fs::path& option) {
    ResourcePlaces places;
    places.option = option;
    if (const char* env = std::getenv("BLOCKGAME_RESOURCES"); env && *env) places.environment = env;
    std::error_code ec;
    places.executable = fs::read_symlink("/proc/self/exe", ec);
    // An empty executable rules out the install layout and makes findResources() fall back on the
    // build tree.
    if (ec) places.executable.clear();
    places.buildProgramDir = BLOCKGAME_BUILD_PROGRAM_DIR;
    places.buildResources = blockgame::settings::kResourceDir;
    return places;
}

std::string missingResourcesMessage(const ResourceSearch& search) {
    std::string text = "blockgame: no resource folder found; ";
    if (search.tried.empty()) {
        // A copy of the build's program outside its build tree.
        text += search.executable.string() +
                " is neither <prefix>/bin/blockgame nor the build's own program";
    } else {
        text += "looked in ";
        for (std::size_t i = 0; i < search.tried.size(); ++i) {
            if (i > 0) text += ", ";
            text += search.tried[i];
        }
    }
    text += " (--resources DIR names the folder)";
    return text;
}

}  // namespace desktop
