// The small lines on the menu that tell a player at a keyboard how to play without the mouse.
#pragma once

#include <engine/node.h>

inline constexpr const char* kMenuKeysText =
    "Keys: 1 2 3 pick a piece \xC2\xB7 arrows move it \xC2\xB7 Enter drops it\n"
    "Esc puts it back \xC2\xB7 P pauses \xC2\xB7 Ctrl+Q saves and quits";

// Adds the lines to `menu`, centred at height `y`.
void addMenuKeysLine(engine::Node& menu, float y);
