// A colour of three 8-bit channels: the colour of a piece, and of the settings' labels and board.
#pragma once

#include <cstdint>

struct Color3B {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Color3B&) const = default;
};
