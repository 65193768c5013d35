// Opens the rate popup over the game-over overlay.
#pragma once

#include <functional>

namespace engine {
class Node;
}

namespace stats {

// Adds the rate popup to `parent` at z 100, opened on its rating question for "Game_Over", and
// calls `onClosed` once it has closed. True when the popup is up.
bool showRatePopup(engine::Node& parent, std::function<void()> onClosed);

}  // namespace stats
