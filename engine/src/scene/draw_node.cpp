/*
 * Keeps filled quads in the node's own coordinates and replays them on each draw. The two shape
 * builders append four corners in order around the quad, and draw maps those through the world
 * transform and tints them, so a node that moves or fades needs no rebuilding.
 */
#include "engine/draw_node.h"

#include <algorithm>
#include <cmath>

#include "renderer.h"

namespace engine {

void DrawNode::drawLine(Vec2 from, Vec2 to, float width, Color4 color) {
    Vec2 d = to - from;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // A line from a point to itself has no direction to offset across, and the division below
    // would be by zero.
    if (len == 0) return;
    // The line as a thin quad: offset both ends by half the width across the line.
    Vec2 n{-d.y / len * width / 2, d.x / len * width / 2};
    Shape s;
    s.corners[0] = from - n;
    s.corners[1] = to - n;
    s.corners[2] = to + n;
    s.corners[3] = from + n;
    s.color = color;
    shapes_.push_back(s);
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 corner, Color4 color) {
    float x0 = std::min(origin.x, corner.x), x1 = std::max(origin.x, corner.x);
    float y0 = std::min(origin.y, corner.y), y1 = std::max(origin.y, corner.y);
    Shape s;
    s.corners[0] = {x0, y0};
    s.corners[1] = {x1, y0};
    s.corners[2] = {x1, y1};
    s.corners[3] = {x0, y1};
    s.color = color;
    shapes_.push_back(s);
}

void DrawNode::draw(Renderer& renderer, const Transform& world, std::uint8_t opacity,
                    Color3 color) {
    for (const Shape& s : shapes_) {
        Vec2 q[4];
        for (int i = 0; i < 4; ++i) q[i] = world.apply(s.corners[i]);
        renderer.drawColorQuad(q, tinted(s.color, color, opacity));
    }
}

}  // namespace engine
