// A count of children added to and removed from nodes anywhere, so the director can tell
// whether a frame changed the scene even when the change came from outside a callback.
#pragma once

#include <cstdint>

namespace engine {

inline std::uint64_t& treeChanges() {
    static std::uint64_t count = 0;
    return count;
}

}  // namespace engine
