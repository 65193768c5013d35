// Scenes (the roots the director shows), layers (screen-sized groups that screens derive from)
// and colour layers (a filled rectangle). Main thread only.
#pragma once

#include <memory>

#include "engine/node.h"

namespace engine {

// The root of what is shown; sized to the visible area, lower-left at the visible origin.
class Scene : public Node {
public:
    Scene();
};

// A screen-sized node that places its lower-left corner at its position.
class Layer : public Node {
public:
    Layer();
};

// A layer filled with one colour. The colour's alpha becomes the layer's opacity.
class ColorLayer : public Layer {
public:
    // Sized to the visible area when `size` is empty.
    explicit ColorLayer(Color4 color = {0, 0, 0, 0}, Size size = {});
    void setFillColor(Color4 color);

protected:
    void draw(Renderer& renderer, const Transform& world, std::uint8_t opacity,
              Color3 color) override;
};

}  // namespace engine
