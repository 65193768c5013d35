// The game's pictures as the application sets them up: its search paths over the build's
// generated resources, and both atlases in the sprite-frame cache.
#pragma once

#include <engine/director.h>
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

// The headless director the screens run on in tests: null backend, the phone's 640 x 1136
// design at content scale 2, the loop running, and a fresh sprite-frame cache of the game's
// atlases. False when the backend or the atlases could not be set up.
inline bool startGameDirector() {
    engine::Director& d = engine::director();
    d.shutdown();
    engine::BackendOptions options;
    options.mode = engine::BackendMode::Null;
    options.frameSize = {640, 1136};
    if (!d.startBackend(options)) return false;
    d.setDesignSize({640, 1136});
    d.setContentScaleFactor(2);
    d.startLoop();
    engine::spriteFrames().clear();
    return loadGameResources();
}

}  // namespace test_support
