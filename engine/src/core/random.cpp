#include "engine/random.h"

#include <cmath>
#include <cstdlib>

namespace engine {

std::mt19937& randomEngine() {
    static std::mt19937 engine;
    return engine;
}

void seedRandom(std::uint32_t seed) {
    randomEngine().seed(seed);
    std::srand(seed);
}

float randomFloat(float min, float max) {
    if (!(max > min)) return min;
    // One draw scaled in double; rounding to float may land on max, which the range excludes.
    double unit = static_cast<double>(randomEngine()()) / 4294967296.0;
    float r = static_cast<float>(min + (static_cast<double>(max) - min) * unit);
    if (r >= max) r = std::nextafter(max, min);
    if (r < min) r = min;
    return r;
}

}  // namespace engine
