// A node that draws lines and filled rectangles in its own coordinates (the chart grid and
// columns). Shapes stay until clear(). Main thread only.
#pragma once

#include <vector>

#include "engine/node.h"

namespace engine {

class DrawNode : public Node {
public:
    // A line `width` design units thick.
    void drawLine(Vec2 from, Vec2 to, float width, Color4 color);
    // A filled axis-aligned rectangle between two opposite corners.
    void drawSolidRect(Vec2 origin, Vec2 corner, Color4 color);
    void clear() { shapes_.clear(); }

    struct Shape {
        Vec2 corners[4];  // quad in node coordinates
        Color4 color;
    };
    const std::vector<Shape>& shapes() const { return shapes_; }

protected:
    void draw(Renderer& renderer, const Transform& world, std::uint8_t opacity,
              Color3 color) override;

private:
    std::vector<Shape> shapes_;
};

}  // namespace engine
