// Flat pictograms drawn from shapes, so that every button shows what it does.
#pragma once

#include <string>

#include "canvas.h"

namespace assetgen {

// Draws icon `name` filling a square of side `size` centred on (cx, cy). Known names: home,
// rank, trophy, replay, play, pause, help, sound_on, sound_off, chart, star, heart, share,
// back, close, next, previous, hand, send. False for an unknown name.
bool drawIcon(Canvas& c, const std::string& name, float cx, float cy, float size, Rgba colour);

}  // namespace assetgen
