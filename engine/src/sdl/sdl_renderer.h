// Draws the renderer's quads with SDL_RenderGeometry, batching quads of one texture into one
// call. Opacity and tint go into the vertex colours (SDL_RenderGeometry ignores the texture's
// colour and alpha modulation).
#pragma once

#include <SDL.h>

#include <vector>

#include "scene/renderer.h"

namespace engine::sdl {

class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* r) : r_(r) {}
    // Clears the target; `design` is mapped onto the whole output (exact fit).
    void begin(Size design);
    void end();

    void drawTexturedQuad(Texture& texture, const Rect& pixelRect, const Vec2 corners[4],
                          Color4 color) override;
    void drawColorQuad(const Vec2 corners[4], Color4 color) override;
    bool drawsPixels() const override { return true; }

private:
    void flush();
    bool axisAligned(const Vec2 corners[4], SDL_FRect& out) const;
    void push(const Vec2 corners[4], Color4 color, const float uv[8]);
    SDL_FPoint toPixels(Vec2 p) const { return {p.x * sx_, outH_ - p.y * sy_}; }

    SDL_Renderer* r_;
    SDL_Texture* current_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    float sx_ = 1, sy_ = 1, outH_ = 0;
};

}  // namespace engine::sdl
