// Where the game-over overlay puts its parts: tablet windows get a larger layout than phones.
#pragma once

#include <engine/geometry.h>

namespace stats {

struct LoseLayout {
    bool tablet = false;
    float scale = 0.8f;  // the size-class scale
    float titleY = 0;
    float newBestCardY = 0;
    float scoreCardY = 0;
    float shareY = 0;
    float handY = 0;
    float replayStartY = 0;  // below the screen; the entrance moves it up by half the height
};

// `window` decides the size class (a side of exactly 1024 or 2048 is a tablet); `visible` is
// what the heights are fractions of; `bottomPadding` is the safe-zone band at the bottom.
LoseLayout loseLayoutFor(engine::Size window, engine::Size visible, float bottomPadding);

}  // namespace stats
