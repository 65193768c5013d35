// Small pieces the game's screens share.
#pragma once

#include <memory>
#include <string>

#include <engine/sprite.h>

// A picture from a file that covers the whole visible area, keeping its proportions, anchored at
// its lower-left corner at (0, 0).
std::shared_ptr<engine::Sprite> makeCoveringBackground(const std::string& file);

// A score as the score board writes it ("%d").
std::string scoreText(int value);
