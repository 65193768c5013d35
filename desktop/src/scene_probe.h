// What the bot and the screenshot walk read off the running scene besides the game layer (that
// and its state line are game/running_game.h's): buttons found by the picture they show, and the
// screen name the analytics were last told.
#pragma once

#include <optional>
#include <string>

#include <engine/geometry.h>

namespace desktop {

// The centre, in scene coordinates, of the topmost visible sprite showing the sprite frame or
// picture `name` in the running scene, within the visible area; nullopt when none shows.
std::optional<engine::Vec2> findPicture(const std::string& name);
// The analytics screen name last reported ("Main_Menu", "Gameplay", "Game_Over", ...).
std::string currentScreenName();

}  // namespace desktop
