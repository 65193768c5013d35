// Two bits of screen furniture every screen uses: sprites from loaded sprite frames, and the
// strip drawn behind the banner ad along the bottom of a screen.
#pragma once

#include <memory>
#include <string>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// Sprites from the atlas, the banner strip (a name kept from elsewhere: docs/glossary.md).
class MyHelper {
public:
    // A new sprite of the loaded sprite frame `name` (the atlases are loaded by the splash).
    static std::shared_ptr<engine::Sprite> getSFN(const std::string& name);
    // Adds a BannerBorderLayer to `layer` at z-order 2000.
    static void addBannerBorder(engine::Node* layer);
};
