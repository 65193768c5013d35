// The one look of the game: the warm dark settings background, light labels, the board grey and
// the piece colours, plus the fonts the pictures are lettered with.
#pragma once

#include "canvas.h"

namespace assetgen::palette {

inline Rgba background() {
    return rgb(30, 14, 3);
}
inline Rgba backgroundLight() {
    return rgb(58, 30, 12);
}
inline Rgba panel() {
    return rgb(74, 42, 20);
}
inline Rgba label() {
    return rgb(240, 240, 240);
}
inline Rgba board() {
    return rgb(230, 230, 230);
}
inline Rgba cream() {
    return rgb(248, 236, 212);
}
inline Rgba creamDark() {
    return rgb(226, 204, 168);
}
inline Rgba ink() {
    return rgb(50, 36, 18);
}  // score digits on light cards
inline Rgba inkSoft() {
    return rgb(150, 108, 66);
}  // captions on light cards
inline Rgba shadow() {
    return Rgba{0.05f, 0.02f, 0.0f, 0.45f};
}

// Piece colours.
inline Rgba violet() {
    return rgb(107, 120, 204);
}
inline Rgba amber() {
    return rgb(253, 187, 49);
}
inline Rgba orange() {
    return rgb(230, 131, 59);
}
inline Rgba pink() {
    return rgb(222, 81, 111);
}
inline Rgba red() {
    return rgb(209, 78, 68);
}
inline Rgba green() {
    return rgb(76, 195, 115);
}
inline Rgba blue() {
    return rgb(78, 177, 221);
}
inline Rgba lime() {
    return rgb(137, 216, 68);
}
inline Rgba teal() {
    return rgb(67, 206, 160);
}

// A named colour from the manifest ("amber", "green", ...); amber when unknown.
Rgba named(const std::string& name);

}  // namespace assetgen::palette

namespace assetgen::fonts {

// Debian font files the pictures are lettered with (fonts-dejavu-core, fonts-roboto-slab).
inline const char* sansBold() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}
inline const char* slabBold() {
    return "/usr/share/fonts/opentype/roboto/slab/RobotoSlab-Bold.otf";
}
inline const char* slabRegular() {
    return "/usr/share/fonts/opentype/roboto/slab/RobotoSlab-Regular.otf";
}

}  // namespace assetgen::fonts
