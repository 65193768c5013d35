/*
 * Settles on one data folder before the game touches it: the path is normalised and measured, the
 * folder created, the lock taken, and only then is the engine pointed at it. Each step relies on
 * the one before, and a failure goes through refuse() and returns nullopt with the engine's folder
 * unchanged. The caller owns the lock object and must keep it alive as long as the folder is in
 * use.
 */
#include "data_dir_start.h"

#include <SDL.h>

#include <climits>
#include <cstdio>
#include <string>
#include <system_error>

#include <engine/files.h>
#include <game/start_game.h>

namespace desktop {

namespace {

// Room for the longest name the game writes inside the folder, e.g.
// "analytics.jsonl.tmp.<pid>.<counter>" or "store.dat.bad-<UTC stamp>-<n>".
constexpr std::size_t kFileNameRoom = 64;

// Stderr gets the message in either case. The box blocks until it is dismissed, so the message's
// buffer outlives its use; its single button answers to both Return and Escape.
void refuse(const std::string& message, bool window) {
    std::fprintf(stderr, "%s\n", message.c_str());
    if (!window) return;
    // Shown before any window of the game exists; the player confirms it and the program ends.
    const SDL_MessageBoxButtonData ok{
        SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"};
    const SDL_MessageBoxData box{
        SDL_MESSAGEBOX_ERROR, nullptr, kWindowTitle, message.c_str(), 1, &ok, nullptr};
    int pressed = 0;
    SDL_ShowMessageBox(&box, &pressed);
}

}  // namespace

std::size_t longestDataDirPath() {
    // With Linux's PATH_MAX of 4096 this gives 4096 - 1 - 64 = 4031 bytes.
    return PATH_MAX - 1 - kFileNameRoom;
}

std::optional<std::filesystem::path> openDataDir(const std::filesystem::path& requested,
                                                 bool window, DataDirLock& lock) {
    engine::FileUtils& files = engine::files();
    std::error_code error;
    // Absolute against the working directory at start: every later use names the same folder.
    std::filesystem::path dir = requested.empty() ? files.writableDir() : requested;
    // absolute() returns an empty path on failure, which is why the message below shows
    // `requested`. Normalising works on the text alone: "a/../b" becomes "b" without asking the
    // file system.
    dir = std::filesystem::absolute(dir, error).lexically_normal();
    if (error) {
        refuse("blockgame: cannot use the data directory " + requested.string() + " (" +
                   error.message() + ")",
               window);
        return std::nullopt;
    }
    // Normalising keeps a trailing slash, and parent_path() then removes just that:
    // "/home/a/data/" becomes "/home/a/data". The root is left alone, being nothing but its slash.
    if (!dir.empty() && dir.native().back() == '/' && dir != dir.root_path())
        dir = dir.parent_path();
    if (dir.native().size() > longestDataDirPath()) {
        refuse("blockgame: the data directory path is too long (" +
                   std::to_string(dir.native().size()) + " bytes; at most " +
                   std::to_string(longestDataDirPath()) +
                   ", so that the files inside stay within "
                   "the system's path limit of " +
                   std::to_string(PATH_MAX) + " bytes)",
               window);
        return std::nullopt;
    }
    for (const auto& part : dir) {
        if (part.native().size() > NAME_MAX) {
            refuse("blockgame: the data directory " + dir.string() +
                       " has a folder name longer "
                       "than the system's limit of " +
                       std::to_string(NAME_MAX) + " bytes",
                   window);
            return std::nullopt;
        }
    }
    std::filesystem::create_directories(dir, error);
    // This check decides, not the error from creating: a folder that already exists passes, while
    // a plain file of that name is refused.
    if (!std::filesystem::is_directory(dir, error)) {
        refuse("blockgame: cannot use the data directory " + dir.string(), window);
        return std::nullopt;
    }
    std::string why;
    // The lock file lives inside the folder, so this cannot come before the folder exists.
    switch (lock.acquire(dir, why)) {
        case DataDirLock::Result::Locked:
            break;
        case DataDirLock::Result::HeldByAnother:
            refuse("blockgame is already running with this data folder (" + dir.string() + ")",
                   window);
            return std::nullopt;
        case DataDirLock::Result::Failed:
            refuse("blockgame: cannot use the data directory " + dir.string() + ": " + why, window);
            return std::nullopt;
    }
    files.setWritableDir(dir);
    return dir;
}

}  // namespace desktop
