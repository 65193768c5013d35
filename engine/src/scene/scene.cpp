/*
 * Sizes scenes and layers to the director's design size, and keeps a colour layer's fill as the
 * node's own colour and opacity instead of a separate field.
 */
#include "engine/scene.h"

#include "engine/director.h"
#include "renderer.h"

namespace engine {

Scene::Scene() {
    setIgnoreAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(director().designSize());
}

Layer::Layer() {
    setIgnoreAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(director().designSize());
}

ColorLayer::ColorLayer(Color4 color, Size size) {
    // With neither side above zero, the content size stays as the base constructor left it.
    if (size.width > 0 || size.height > 0) setContentSize(size);
    setFillColor(color);
}

void ColorLayer::setFillColor(Color4 c) {
    setColor({c.r, c.g, c.b});
    setOpacity(c.a);
}

void ColorLayer::draw(Renderer& renderer, const Transform& world, std::uint8_t opacity,
                      Color3 color) {
    if (opacity == 0) return;
    Vec2 q[4];
    quadCorners(world, {0, 0, contentSize().width, contentSize().height}, q);
    renderer.drawColorQuad(q, {color.r, color.g, color.b, opacity});
}

}  // namespace engine
