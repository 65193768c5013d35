// The game's pictures as the application sets them up: its search paths over the build's
// generated resources, and both atlases in the sprite-frame cache.
#pragma once

#include <engine/files.h>
#include <engine/texture.h>

#include <cstdlib>

namespace test_support {

// False when an atlas could not be loaded (the resources were not generated).
inline bool loadGameResources() {
    engine::FileUtils& files = engine::files();
    if (const char* root = std::getenv("BLOCKGAME_RESOURCES")) files.setResourceRoot(root);
    files.setSearchPaths({"raw/", "img4x", "img4x/new", "fonts", "sounds"});
    bool loaded = engine::spriteFrames().loadAtlas("img4x/texture4x-0.plist");
    loaded = engine::spriteFrames().loadAtlas("img4x/texture4x-1.plist") && loaded;
    return loaded;
}

}  // namespace test_support
