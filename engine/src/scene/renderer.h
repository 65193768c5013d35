// What nodes draw with: quads in world (design) coordinates, textured or filled. The SDL
// renderer turns them into pixels; the null renderer only counts them.
#pragma once

#include <cstddef>

#include "engine/geometry.h"
#include "engine/texture.h"

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;
    // Corners in world coordinates: bottom-left, bottom-right, top-right, top-left.
    // `pixelRect` is in texture pixels with the origin at the top-left.
    virtual void drawTexturedQuad(Texture& texture, const Rect& pixelRect, const Vec2 corners[4],
                                  Color4 color) = 0;
    virtual void drawColorQuad(const Vec2 corners[4], Color4 color) = 0;
    // False for the null renderer: nodes then skip work that only makes pixels (text pictures).
    virtual bool drawsPixels() const = 0;

    std::size_t quads = 0;
};

class NullRenderer : public Renderer {
public:
    void drawTexturedQuad(Texture&, const Rect&, const Vec2[4], Color4) override { ++quads; }
    void drawColorQuad(const Vec2[4], Color4) override { ++quads; }
    bool drawsPixels() const override { return false; }
};

// The corners of the rectangle r under transform t, in the order the renderer wants.
inline void quadCorners(const Transform& t, const Rect& r, Vec2 out[4]) {
    out[0] = t.apply({r.minX(), r.minY()});
    out[1] = t.apply({r.maxX(), r.minY()});
    out[2] = t.apply({r.maxX(), r.maxY()});
    out[3] = t.apply({r.minX(), r.maxY()});
}

// Multiplies a colour by the node's displayed tint and opacity.
inline Color4 tinted(Color4 c, Color3 tint, std::uint8_t opacity) {
    return {static_cast<std::uint8_t>(c.r * tint.r / 255),
            static_cast<std::uint8_t>(c.g * tint.g / 255),
            static_cast<std::uint8_t>(c.b * tint.b / 255),
            static_cast<std::uint8_t>(c.a * opacity / 255)};
}

}  // namespace engine
