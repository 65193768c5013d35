// One line on the menu for a player at a keyboard: where the keys are told.
#pragma once

#include <engine/node.h>

inline constexpr const char* kMenuKeysText = "F1 or ? shows the keys";

// Adds the line to `menu`, centred at height `y`.
void addMenuKeysLine(engine::Node& menu, float y);
