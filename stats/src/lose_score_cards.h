// The three random score cards of the game-over overlay: picture and where its two numbers go.
#pragma once

#include <array>

#include <engine/geometry.h>

namespace stats {

struct ScoreCardLayout {
    const char* imageFile;
    float scoreSize;
    engine::Color4 scoreColor;
    engine::Vec2 scorePosition;  // fractions of the card's size, label centred there
    engine::Color4 bestColor;
    engine::Vec2 bestPosition;  // fractions of the card's size, label's middle-left there
};

inline constexpr float kBestScoreSize = 33;

inline constexpr std::array<ScoreCardLayout, 3> kScoreCards{{
    {"game-over bg-1.png",
     110,
     {75, 37, 16, 255},
     {0.5f, 0.433f},
     {40, 16, 5, 255},
     {0.605f, 0.158f}},
    {"game-over bg-2.png", 83, {64, 30, 12, 255}, {0.5f, 0.43f}, {29, 9, 2, 255}, {0.6f, 0.205f}},
    {"game-over bg-3.png", 88, {66, 35, 18, 255}, {0.5f, 0.31f}, {29, 9, 2, 255}, {0.604f, 0.091f}},
}};

}  // namespace stats
