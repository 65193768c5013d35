// Recipes turn a manifest entry into a picture. Each recipe draws on a canvas of the entry's
// size (design units, twice as many pixels) using its key=value arguments.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "canvas.h"
#include "manifest.h"

namespace assetgen {

using Recipe = std::function<void(Canvas&, const Entry&)>;
using RecipeTable = std::map<std::string, Recipe>;

// Every recipe by name.
const RecipeTable& recipes();

// The groups that make up the table, one file each.
void addWidgetRecipes(RecipeTable& t);  // buttons, plates, tabs, dots, lettering
void addGameRecipes(RecipeTable& t);    // block, board, score board, tray slot, backdrops
void addScreenRecipes(RecipeTable& t);  // logos, tutorial pages, ad strip
void addCardRecipes(RecipeTable& t);    // game-over cards, rate boards, stats pieces

// Shared drawing used by several recipes.
// A raised, rounded button face of `base` colour filling (x, y, w, h); the bottom `lip` units
// show its edge. Pressed faces sit lower and darker. Returns the centre y of the face.
float drawButtonFace(Canvas& c, float x, float y, float w, float h, float radius, Rgba base,
                     bool pressed, float lip = 5);
// One board block: a rounded, lit square of side `size` at (x, y), inset `inset` on each side.
void drawBlockTile(Canvas& c, float x, float y, float size, Rgba base, float inset);
// The default block colour (every cell of every piece shares one picture).
Rgba blockColour();
// A small board of n x n cells at (x, y) with cell pitch `pitch`; `filled(r, c)` (r = 0 at top)
// gives a cell's colour, or alpha 0 for an empty cell.
void drawMiniBoard(Canvas& c, float x, float y, int n, float pitch,
                   const std::function<Rgba(int, int)>& filled);
// A light card with a soft shadow, filling (x, y, w, h).
void drawCard(Canvas& c, float x, float y, float w, float h, float radius, Rgba fill);

}  // namespace assetgen
