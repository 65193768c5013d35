/*
 * Reshapes a progress t from 0 to 1 with both ends kept for a positive rate; the back curves leave
 * that range on the way.
 */
#include <cmath>

#include "engine/actions.h"

namespace engine::ease {

namespace {
constexpr float kOvershoot = 1.70158f;
}

float in(float t, float rate) {
    return std::pow(t, rate);
}

float out(float t, float rate) {
    return std::pow(t, 1.0f / rate);
}

float inOut(float t, float rate) {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2.0f - t, rate);
}

float backIn(float t) {
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

float backOut(float t) {
    // Shifted to -1..0, this is backIn mirrored.
    t -= 1;
    return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}

}  // namespace engine::ease
