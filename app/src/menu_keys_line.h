// Playing from the menu without a mouse: Enter or Space presses PLAY, and two small lines tell
// a player at a keyboard the keys of the game.
#pragma once

#include <engine/node.h>

class MenuScene;

inline constexpr const char* kMenuKeysText =
    "Keys: Enter plays \xC2\xB7 1 2 3 pick a piece \xC2\xB7 arrows move it\n"
    "Enter drops it \xC2\xB7 Esc puts it back \xC2\xB7 P pauses \xC2\xB7 Ctrl+Q quits";

// Adds the lines to `menu`, centred at height `y`.
void addMenuKeysLine(engine::Node& menu, float y);
// Enter or Space presses PLAY once, unless a popup is open.
void addMenuPlayKey(MenuScene& menu);
