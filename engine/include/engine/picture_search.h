// Finding what the player sees by the picture it shows: the bot, the screenshot walk and the
// host's test entry points press buttons this way rather than by knowing each screen's layout.
#pragma once

#include <optional>
#include <string>

#include "engine/geometry.h"

namespace engine {

// The centre, in scene coordinates, of the topmost visible sprite (or button) showing the sprite
// frame or picture `name` in the running scene, within the visible area; nullopt when none shows.
// Main thread only.
std::optional<Vec2> findShownPicture(const std::string& name);

}  // namespace engine
