// What the bot and the screenshot walk read off the running scene: the game layer, buttons
// found by the picture they show, and the screen name the analytics were last told.
#pragma once

#include <optional>
#include <string>

#include <engine/geometry.h>

class MainGame;

namespace desktop {

// The game layer (tag 101) of the running scene, or nullptr.
MainGame* runningGameLayer();
// The centre, in scene coordinates, of the topmost visible sprite showing the sprite frame or
// picture `name` in the running scene, within the visible area; nullopt when none shows.
std::optional<engine::Vec2> findPicture(const std::string& name);
// The analytics screen name last reported ("Main_Menu", "Gameplay", "Game_Over", ...).
std::string currentScreenName();
// The board, the tray and the score as one line: "board=0101... tray=3:1,17:0,5:1 score=12".
std::string describeGame(const MainGame& game);

}  // namespace desktop
