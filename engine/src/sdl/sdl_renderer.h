// Draws the renderer's quads with SDL_RenderGeometry, batching quads of one texture into one
// call. Opacity and tint go into the vertex colours (SDL_RenderGeometry ignores the texture's
// colour and alpha modulation).
#pragma once

#include <SDL.h>

#include <vector>

#include "scene/letterbox.h"
#include "scene/renderer.h"

namespace engine::sdl {

class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* r) : r_(r) {}
    // Clears the target in `bars` and maps the design area to `box` (drawing clipped to it when
    // the box leaves bars, so pictures that overhang the design area stay out of them).
    void begin(const Letterbox& box, Color3 bars);
    void end();

    void drawTexturedQuad(Texture& texture, const Rect& pixelRect, const Vec2 corners[4],
                          Color4 color) override;
    void drawColorQuad(const Vec2 corners[4], Color4 color) override;
    bool drawsPixels() const override { return true; }

private:
    void flush();
    bool axisAligned(const Vec2 corners[4], SDL_FRect& out) const;
    void push(const Vec2 corners[4], Color4 color, const float uv[8]);
    SDL_FPoint toPixels(Vec2 p) const {
        Vec2 px = box_.toPixels(p);
        return {px.x, px.y};
    }

    SDL_Renderer* r_;
    SDL_Texture* current_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    Letterbox box_;
};

}  // namespace engine::sdl
