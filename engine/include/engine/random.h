// The one shared 32-bit Mersenne twister of the engine, and the seeding of the C library's
// generator (the piece draw uses rand()). Seed both once at start-up; --seed makes runs repeat.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

std::mt19937& randomEngine();
// Seeds the shared engine and srand() with the same seed.
void seedRandom(std::uint32_t seed);
// A uniform real in [min, max) from the shared engine.
float randomFloat(float min, float max);

}  // namespace engine
