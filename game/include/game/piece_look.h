// How the pieces look under the player's theme (the stored theme type): theme 0 draws every cell
// with the one amber block picture, theme 1 draws each piece in its shape's own colour on a
// neutral block picture. Also the marks of a lifted piece: its shadow, and the red of a piece
// held over cells where it cannot go. Main thread only.
#pragma once

#include <memory>
#include <string>

#include <engine/geometry.h>
#include <engine/node.h>
#include <engine/sprite.h>

inline constexpr int kThemeClassic = 0;
inline constexpr int kThemeColours = 1;

inline constexpr const char* kClassicBlockFrame = "block_test.png";
inline constexpr const char* kPlainBlockFrame = "block_plain.png";  // neutral, made to be tinted

// Names of a drawn piece's parts, so the screen and its tests find them.
inline constexpr const char* kPieceCellName = "pieceCell";
inline constexpr const char* kLiftShadowName = "liftShadow";

// Over whatever colour the theme gives, a refused piece turns this red.
inline constexpr engine::Color3 kRefusedColour{236, 64, 64};

struct PieceLook {
    std::string frame;
    engine::Color3 colour;  // white: the picture as it is
};

// The look of a piece of `shapeIndex` under `theme`; unknown themes look like theme 0.
PieceLook pieceLook(int theme, int shapeIndex);
// The player's stored theme type.
int currentTheme();

// A cell sprite of the piece, anchored at its lower-left corner.
std::shared_ptr<engine::Sprite> makePieceCell(const PieceLook& look);

// Shows or hides the shadow under a lifted piece node, and tints its cells red or gives them
// back their look.
void setLifted(engine::Node& piece, bool lifted);
void setRefused(engine::Node& piece, const PieceLook& look, bool refused);
