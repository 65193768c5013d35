// One piece of the tray: which of the 19 fixed shapes it is, the shape's 5x5 cell matrix and a
// colour. A plain value: copied by assignment, never shared.
//
// Matrix convention: blockData[r][c] is row r (row 0 lowest, rows grow upward like the board's)
// and column c (0 leftmost). Every shape sits in the lower-left corner of its 5x5 box.
#pragma once

#include <cstdint>
#include <string>

#include "rules/color.h"

inline constexpr int kShapeCount = 19;
inline constexpr int kBigSquareShape = 18;  // the 3x3 square, at most one per tray
inline constexpr int kShapeBox = 5;

struct AnchorPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// One tray piece: shape, 5x5 cells, colour (a name kept from elsewhere: docs/glossary.md).
class Hinh {
public:
    // The constant shapes, rows from row 0 upward, five cells each: 1 = filled cell.
    static constexpr std::uint8_t shapeTable[kShapeCount][kShapeBox * kShapeBox] = {
        // 0: single cell
        {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        // 1..4: horizontal bars of 2..5
        {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        // 5..8: vertical bars of 2..5
        {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0},
        // 9..12: three-cell corners
        {1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        // 13..16: five-cell corners with arms of three
        {1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        // 17: 2x2 square
        {1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        // 18: 3x3 square
        {1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    // The colour each shape gets when drawn by initShape.
    static const Color3B shapeColors[kShapeCount];

    // An empty piece: shape 0, no cells, black.
    Hinh();
    // The piece of shape `index` in the given colour (channels taken as bytes). An index
    // outside 0..18 is logged and taken as 0, so a damaged saved game still gives a piece.
    Hinh(int index, int red, int green, int blue);
    virtual ~Hinh() = default;
    Hinh(const Hinh&) = default;
    Hinh& operator=(const Hinh&) = default;

    // Replaces the piece by a random shape drawn with the C library's rand(); with
    // `excludeBigSquare` the 3x3 square cannot come. Returns the new shape index.
    int initShape(bool excludeBigSquare);

    void getBlockData(unsigned char out[kShapeBox][kShapeBox]) const;
    Color3B getColor() const { return color; }
    int getShapeIndex() const { return shapeIndex; }
    // Centre of the shape's bounding box as a fraction of the 5x5 box: (W / 10, H / 10).
    AnchorPoint getBlockAnchorPoint() const;
    // "index,red,green,blue", for debugging.
    std::string toString() const;
    void log() const {}

    Color3B color;
    std::uint8_t shapeIndex = 0;
    std::uint8_t blockData[kShapeBox][kShapeBox] = {};

private:
    void setShape(int index);
};
