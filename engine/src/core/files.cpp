// Writable directory, resource search paths and whole-file reads.
#include "engine/files.h"

#include <cstdlib>
#include <system_error>

#include "core/atomic_file.h"
#include "core/write_queue.h"
#include "engine/log.h"
#include "sdl/resource_stream.h"

#ifndef BLOCKGAME_DEFAULT_RESOURCE_DIR
#define BLOCKGAME_DEFAULT_RESOURCE_DIR "resources"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

fs::path defaultWritableDir() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "blockgame";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "blockgame";
    return fs::current_path() / "blockgame-data";
}

void ensureDir(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) logf("files: cannot create directory %s (%s)", dir.c_str(), ec.message().c_str());
}

// Through SDL_RWops: a phone's assets are no files of the file system.
bool isFile(const fs::path& p) {
    return sdl::resourceExists(p.string());
}

}  // namespace

FileUtils::FileUtils() {
    const char* env = std::getenv("BLOCKGAME_RESOURCES");
    resourceRoot_ = (env && *env) ? fs::path(env) : fs::path(BLOCKGAME_DEFAULT_RESOURCE_DIR);
}

void FileUtils::setWritableDir(const fs::path& dir) {
    // Absolute, so that a file of the folder is never taken for a resource name.
    std::error_code ec;
    writableDir_ = fs::absolute(dir, ec);
    if (ec) writableDir_ = dir;
    ensureDir(writableDir_);
}

fs::path FileUtils::writableDir() {
    if (writableDir_.empty()) {
        writableDir_ = defaultWritableDir();
        ensureDir(writableDir_);
    }
    return writableDir_;
}

void FileUtils::setResourceRoot(const fs::path& root) {
    resourceRoot_ = root;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front)
        searchPaths_.insert(searchPaths_.begin(), path);
    else
        searchPaths_.push_back(path);
}

std::string FileUtils::fullPathFor(const std::string& name) const {
    if (name.empty()) return "";
    fs::path n(name);
    if (n.is_absolute()) return isFile(n) ? name : "";
    for (const std::string& sp : searchPaths_) {
        fs::path base(sp);
        if (base.is_relative()) base = resourceRoot_ / base;
        fs::path candidate = base / n;
        if (isFile(candidate)) return candidate.string();
    }
    fs::path candidate = resourceRoot_ / n;
    if (isFile(candidate)) return candidate.string();
    return "";
}

std::optional<std::string> FileUtils::readText(const std::string& name) const {
    std::string path = fullPathFor(name);
    if (path.empty()) return std::nullopt;
    return sdl::readResource(path);
}

FileUtils& files() {
    static FileUtils instance;
    return instance;
}

bool writeFileAtomically(const fs::path& path, const std::string& data) {
    // After the writes queued before it, so the disk keeps the order they were asked in.
    bool ok = false;
    detail::writeInTurn([&] { ok = detail::replaceFile(path, data, {}); });
    return ok;
}

int lastWriteError() {
    return detail::lastReplaceError();
}

}  // namespace engine
