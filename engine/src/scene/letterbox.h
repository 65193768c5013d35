// Where the design area lands in the output: scaled evenly to fit and centred, with bars on the
// two sides the aspect leaves over. When the aspects agree to within a pixel the design fills
// the output exactly (each axis its own scale), as on a phone whose design size was chosen from
// its screen.
#pragma once

#include <algorithm>

#include "engine/geometry.h"

namespace engine {

struct Letterbox {
    float x = 0, y = 0;            // top-left corner of the design area, output pixels
    float width = 0, height = 0;   // its size in output pixels
    float scaleX = 1, scaleY = 1;  // output pixels per design unit
    bool bars = false;             // some of the output lies outside the design area

    Vec2 toPixels(Vec2 design) const {
        return {x + design.x * scaleX, y + height - design.y * scaleY};
    }
    Vec2 toDesign(Vec2 pixels) const {
        return {(pixels.x - x) / scaleX, (y + height - pixels.y) / scaleY};
    }
};

inline Letterbox fitDesign(Size output, Size design) {
    Letterbox box;
    if (!(output.width > 0 && output.height > 0 && design.width > 0 && design.height > 0))
        return box;
    const float s = std::min(output.width / design.width, output.height / design.height);
    const float w = design.width * s, h = design.height * s;
    if (output.width - w < 1 && output.height - h < 1) {
        box.width = output.width;
        box.height = output.height;
        box.scaleX = output.width / design.width;
        box.scaleY = output.height / design.height;
        return box;
    }
    box.width = w;
    box.height = h;
    box.scaleX = box.scaleY = s;
    // Whole pixels, so the design area's edges stay sharp.
    box.x = static_cast<float>(static_cast<int>((output.width - w) / 2));
    box.y = static_cast<float>(static_cast<int>((output.height - h) / 2));
    box.bars = true;
    return box;
}

}  // namespace engine
