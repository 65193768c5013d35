// Keeping a damaged data file: it is renamed next to itself (".bad", then ".bad.1" ... up to a
// bound) rather than overwritten, since it may be all that is left of the player's records.
#pragma once

#include <filesystem>

namespace engine {

// Moves `path` aside. True when it is gone from its place (moved, or there was nothing), false
// when it could not be moved; the reason is logged with `what` naming the file.
bool moveDamagedFileAside(const std::filesystem::path& path, const char* what);

}  // namespace engine
