/*
 * Holds one piece as a shape index, a copy of that shape's cells and a colour. Both ways of
 * choosing a shape go through setShape, which keeps index and cells in step; the colour is set
 * separately, by the caller's values or from shapeColors.
 */
#include "rules/hinh.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "rules/rules_log.h"

const Color3B Hinh::shapeColors[kShapeCount] = {
    {107, 120, 204}, {253, 187, 49}, {230, 131, 59}, {222, 81, 111}, {209, 78, 68},
    {253, 187, 49},  {230, 131, 59}, {222, 81, 111}, {209, 78, 68},  {76, 195, 115},
    {76, 195, 115},  {76, 195, 115}, {76, 195, 115}, {78, 177, 221}, {78, 177, 221},
    {78, 177, 221},  {78, 177, 221}, {137, 216, 68}, {67, 206, 160},
};

Hinh::Hinh() = default;

Hinh::Hinh(int index, int red, int green, int blue) {
    if (index < 0 || index >= kShapeCount) {
        rulesLog("Hinh: shape index %d out of range, using shape 0", index);
        index = 0;
    }
    setShape(index);
    color = {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
             static_cast<std::uint8_t>(blue)};
}

// Does not check the index: the constructor replaces a bad one with 0 first, and initShape's
// modulo keeps its own in range.
void Hinh::setShape(int index) {
    shapeIndex = static_cast<std::uint8_t>(index);
    std::memcpy(blockData, shapeTable[index], sizeof blockData);
}

int Hinh::initShape(bool excludeBigSquare) {
    // Excluding shortens the range by one, so the shape left out must stay last in the table.
    const int n = excludeBigSquare ? kShapeCount - 1 : kShapeCount;
    const int index = std::rand() % n;
    setShape(index);
    color = shapeColors[index];
    return index;
}

void Hinh::getBlockData(unsigned char out[kShapeBox][kShapeBox]) const {
    std::memcpy(out, blockData, sizeof blockData);
}

// Width is the largest number of filled cells in one row, height the number of rows with a filled
// cell. Three cells in a single row give (0.3, 0.1).
AnchorPoint Hinh::getBlockAnchorPoint() const {
    int width = 0;
    int height = 0;
    for (const auto& row : blockData) {
        int count = 0;
        for (std::uint8_t cell : row) count += cell;
        if (count > width) width = count;
        if (count > 0) ++height;
    }
    return {static_cast<float>(width) / 5.0f * 0.5f, static_cast<float>(height) / 5.0f * 0.5f};
}

std::string Hinh::toString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", shapeIndex, color.r, color.g, color.b);
    return text;
}
