/*
 * Colour conversion and the 2D affine maths of the scene. A transform takes x to a*x + c*y + tx
 * and y to b*x + d*y + ty; a product applies its right side first, and the inverse undoes the
 * mapping.
 */
#include "engine/geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::uint8_t channel(float f) {
    // Clamped before scaling, so a value out of range cannot wrap in the byte: 1.2 gives 255, and
    // 0.5 gives 127.5, rounded to 128.
    float c = std::clamp(f, 0.0f, 1.0f) * 255.0f;
    return static_cast<std::uint8_t>(std::lround(c));
}
}  // namespace

Color4 Color4::fromFloats(float r, float g, float b, float a) {
    return {channel(r), channel(g), channel(b), channel(a)};
}

Transform Transform::operator*(const Transform& o) const {
    Transform t;
    t.a = a * o.a + c * o.b;
    t.b = b * o.a + d * o.b;
    t.c = a * o.c + c * o.d;
    t.d = b * o.c + d * o.d;
    t.tx = a * o.tx + c * o.ty + tx;
    t.ty = b * o.tx + d * o.ty + ty;
    return t;
}

Transform Transform::inverse() const {
    float det = a * d - b * c;
    // A node scaled to zero has no inverse; map everything to its origin rather than to NaN.
    if (det == 0) return Transform{0, 0, 0, 0, 0, 0};
    Transform t;
    t.a = d / det;
    t.b = -b / det;
    t.c = -c / det;
    t.d = a / det;
    t.tx = (c * ty - d * tx) / det;
    t.ty = (b * tx - a * ty) / det;
    return t;
}

Rect Transform::applyToRect(const Rect& r) const {
    // After a rotation any corner can be the outermost, so all four are mapped and the upright box
    // around them is returned.
    Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                 apply({r.maxX(), r.maxY()}), apply({r.minX(), r.maxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
