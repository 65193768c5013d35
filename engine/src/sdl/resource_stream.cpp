/*
 * Opens, probes and reads resources through SDL_RWops. openResource gives an open stream to its
 * caller, who has to see that it gets closed; readResource builds on it and closes the stream
 * itself, whether the read succeeded or was refused. resourceExists asks the file system first and
 * tries an open through SDL when nothing is found there.
 */
#include "resource_stream.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "engine/log.h"
#include "resource_rw.h"

namespace engine::sdl {

SDL_RWops* openResource(const std::string& path, const char* what) {
    // Opening a folder as a file succeeds on some systems and only the read fails, vaguely.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        logf("engine: %s \"%s\" is a folder", what, path.c_str());
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) logf("engine: %s \"%s\" cannot be opened: %s", what, path.c_str(), SDL_GetError());
    return rw;
}

bool resourceExists(const std::string& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::is_regular_file(status)) return true;
    if (std::filesystem::exists(status)) return false;  // a folder or a device
    // Not in the file system: on a phone, an asset of the APK.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        // The failed open left an SDL error behind; absence is an ordinary answer here, so it must
        // not turn up in a later SDL_GetError.
        SDL_ClearError();
        return false;
    }
    SDL_RWclose(rw);
    return true;
}

std::optional<std::string> readResource(const std::string& path) {
    SDL_RWops* rw = openResource(path, "file");
    if (!rw) return std::nullopt;
    const Sint64 size = SDL_RWsize(rw);
    std::optional<std::string> out;
    if (size < 0) {
        logf("engine: the size of \"%s\" is unknown: %s", path.c_str(), SDL_GetError());
    } else if (static_cast<std::size_t>(size) > kMaxResourceBytes) {
        logf("engine: \"%s\" is %lld bytes, more than a resource can be", path.c_str(),
             static_cast<long long>(size));
    } else {
        std::string data(static_cast<std::size_t>(size), '\0');
        std::size_t got = 0;
        while (got < data.size()) {
            // A read may return less than was asked for: with 4 of 10 bytes got, the next round
            // asks for 6 at offset 4. Zero means the end or an error.
            const std::size_t n = SDL_RWread(rw, data.data() + got, 1, data.size() - got);
            if (n == 0) break;
            got += n;
        }
        // An empty resource skips the loop and gives an empty string, not nullopt.
        if (got == data.size()) {
            out = std::move(data);
        } else {
            logf("engine: \"%s\" could not be read whole: %s", path.c_str(), SDL_GetError());
        }
    }
    SDL_RWclose(rw);
    return out;
}

}  // namespace engine::sdl
