// Every read of a resource goes through SDL_RWops: on a phone a relative name then reads the
// APK's assets in place (nothing is copied out), on the desktop a file. This header is free of
// SDL so that the core's file reads can use it; resource_rw.h hands out the SDL_RWops itself.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine::sdl {

// Resources larger than this are refused (a damaged or wrong file, never one of ours).
inline constexpr std::size_t kMaxResourceBytes = 64u << 20;

// Whether `path` can be opened for reading (a file, or on a phone an asset).
bool resourceExists(const std::string& path);
// The whole contents; nullopt (and a log line) when it cannot be opened or read, or is too big.
std::optional<std::string> readResource(const std::string& path);

}  // namespace engine::sdl
