// The board's sizes and the point types of the rules, in design units with y pointing up.
// Positions are single-precision floats, as the scene's node positions are.
#pragma once

#include <cstdint>

inline constexpr int kBoardSize = 10;  // rows and columns
inline constexpr int kBoardCells = kBoardSize * kBoardSize;
inline constexpr int kTraySlots = 3;
inline constexpr std::uint8_t kNoSlot = 3;  // selectedMiniBlock when no piece is picked up

inline constexpr float kCellPitch = 57.75f;
inline constexpr float kSnapTolerance = 28.875f;  // half a cell
// Offsets of the board origin (lower-left corner of cell (0, 0)) from the screen centre.
inline constexpr float kBoardOffsetX = 285.5f;
inline constexpr float kBoardOffsetY = 216.0f;
// Tray slot centres: h / 2 - 330 high, 200 apart around the middle.
inline constexpr float kTrayOffsetY = 330.0f;
inline constexpr float kTraySpacing = 200.0f;
// Touch rectangle of a tray slot around its centre.
inline constexpr float kSlotHalfWidth = 100.0f;
inline constexpr float kSlotHalfHeight = 140.0f;

struct PointF {
    float x = 0.0f;
    float y = 0.0f;
};

struct IntPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct BoardCell {
    std::int32_t value = 0;      // 1 = filled, 0 = empty
    std::uint8_t available = 1;  // 0 while a clearing of the cell is still running
};
