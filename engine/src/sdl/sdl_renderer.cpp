/*
 * Turns quads into SDL draw calls, keeping the order in which they were asked for. Quads that are
 * rotated or mirrored gather in vertices_ and indices_ until the texture changes; current_ is the
 * texture those pending vertices belong to, null for plain colour. Upright quads skip the batch
 * and are drawn directly, after a flush so that they land on top of what was queued before them. A
 * frame is begin, the draws, then end, which sends the last batch.
 */
#include "sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "texture_native.h"

namespace engine::sdl {

namespace {
// `px`, in the texture's own pixels, in the pixels of a picture held reduced.
SDL_Rect heldRect(Texture& texture, const Rect& px) {
    // Both edges are rounded, rather than one edge and the width, so neighbouring rectangles still
    // meet. For a texture 100 wide held at 50, x from 10 to 31 becomes 5 to 16. The far edge is
    // kept at least one pixel away, since a thin strip could otherwise round to nothing.
    const Texture::Native& n = texture.native();
    const float sx = static_cast<float>(n.width) / static_cast<float>(texture.pixelWidth());
    const float sy = static_cast<float>(n.height) / static_cast<float>(texture.pixelHeight());
    const int x0 = static_cast<int>(std::lround(px.minX() * sx));
    const int y0 = static_cast<int>(std::lround(px.minY() * sy));
    const int x1 = std::max(x0 + 1, static_cast<int>(std::lround(px.maxX() * sx)));
    const int y1 = std::max(y0 + 1, static_cast<int>(std::lround(px.maxY() * sy)));
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

// The corners run from bottom left through bottom right and top right to top left, with y growing
// upwards. The comparisons are exact, so the slightest rotation takes the triangle path, as does a
// quad without area.
bool SdlRenderer::axisAligned(const Vec2 c[4], SDL_FRect& out) const {
    // Unrotated and not mirrored: bottom edge level, left edge upright, growing right and up.
    if (c[0].y != c[1].y || c[0].x != c[3].x || c[2].x != c[1].x || c[2].y != c[3].y) return false;
    if (c[1].x <= c[0].x || c[3].y <= c[0].y) return false;
    SDL_FPoint tl = toPixels(c[3]), br = toPixels(c[1]);
    out = SDL_FRect{tl.x, tl.y, br.x - tl.x, br.y - tl.y};
    return true;
}

void SdlRenderer::begin(const Letterbox& box, Color3 bars) {
    box_ = box;
    quads = 0;
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(r_, nullptr);
    if (box.bars) {
        SDL_SetRenderDrawColor(r_, bars.r, bars.g, bars.b, 255);
        SDL_RenderClear(r_);
        const SDL_Rect clip{static_cast<int>(box.x), static_cast<int>(box.y),
                            static_cast<int>(box.width + 0.5f),
                            static_cast<int>(box.height + 0.5f)};
        SDL_RenderSetClipRect(r_, &clip);
    }
    // The design area itself starts black, as it always has.
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    // SDL_RenderClear ignores the clip rectangle and would paint over the bars, so with bars the
    // black goes on as a filled rectangle.
    if (box.bars) {
        const SDL_FRect area{box.x, box.y, box.width, box.height};
        SDL_RenderFillRectF(r_, &area);
    } else {
        SDL_RenderClear(r_);
    }
}

void SdlRenderer::end() {
    flush();
}

void SdlRenderer::flush() {
    if (!vertices_.empty()) {
        // A failure would tend to repeat every frame, so it is logged once per run. The lists are
        // emptied either way.
        if (SDL_RenderGeometry(r_, current_, vertices_.data(), static_cast<int>(vertices_.size()),
                               indices_.data(), static_cast<int>(indices_.size())) != 0) {
            static bool reported = false;
            if (!reported) logf("engine: drawing failed: %s", SDL_GetError());
            reported = true;
        }
    }
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::push(const Vec2 corners[4], Color4 color, const float uv[8]) {
    // The caller must have set current_ to this quad's texture already. Indices are offset by the
    // vertices queued before: the second quad of a batch starts at 4 and adds 4, 5, 6 and 4, 6, 7.
    int base = static_cast<int>(vertices_.size());
    SDL_Color c{color.r, color.g, color.b, color.a};
    for (int i = 0; i < 4; ++i)
        vertices_.push_back(SDL_Vertex{toPixels(corners[i]), c, {uv[2 * i], uv[2 * i + 1]}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    ++quads;
}

void SdlRenderer::drawTexturedQuad(Texture& texture, const Rect& px, const Vec2 corners[4],
                                   Color4 color) {
    Texture::Native& n = texture.native();
    if (heldBelowPictureScale(texture)) {
        // The window grew past the scale the picture was read at.
        if (n.gpu == current_) {
            flush();
            current_ = nullptr;
        }
        dropRendererCopy(texture);
    }
    if (!n.gpu) {
        SDL_Surface* s = surfaceOf(texture);
        // Without pixels or a renderer copy the quad is left out; n.gpu stays null, so the next
        // draw tries again.
        if (!s) return;
        n.gpu = SDL_CreateTextureFromSurface(r_, s);
        if (!n.gpu) return;
        SDL_SetTextureBlendMode(n.gpu, SDL_BLENDMODE_BLEND);
        // Registered so that releaseGpuTextures can destroy the copy before the renderer goes.
        registerGpuTexture(&n);
        // The renderer has its own copy now; pixels that can be made again need not stay twice.
        if (n.reload) {
            SDL_FreeSurface(n.surface);
            n.surface = nullptr;
        }
    }
    SDL_FRect dst;
    if (axisAligned(corners, dst)) {
        // Plain blits are far cheaper than triangles in the software renderer; these honour
        // the texture's colour and alpha modulation.
        flush();
        SDL_SetTextureColorMod(n.gpu, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(n.gpu, color.a);
        SDL_Rect src{static_cast<int>(px.minX()), static_cast<int>(px.minY()),
                     static_cast<int>(px.size.width), static_cast<int>(px.size.height)};
        // `px` counts in the texture's full size, while the copy may hold a reduced picture.
        if (n.width != texture.pixelWidth() || n.height != texture.pixelHeight())
            src = heldRect(texture, px);
        SDL_RenderCopyF(r_, n.gpu, &src, &dst);
        ++quads;
        return;
    }
    if (n.gpu != current_) {
        flush();
        current_ = n.gpu;
    }
    // Dividing by the full size gives fractions, which fit a reduced copy unchanged: x from 50 to
    // 100 of 200 is 0.25 to 0.5 at any held size.
    float tw = static_cast<float>(texture.pixelWidth());
    float th = static_cast<float>(texture.pixelHeight());
    float u0 = px.minX() / tw, u1 = px.maxX() / tw;
    float v0 = px.minY() / th, v1 = px.maxY() / th;  // v0 = top row of the picture
    const float uv[8] = {u0, v1, u1, v1, u1, v0, u0, v0};
    push(corners, color, uv);
}

void SdlRenderer::drawColorQuad(const Vec2 corners[4], Color4 color) {
    SDL_FRect dst;
    if (axisAligned(corners, dst)) {
        flush();
        SDL_SetRenderDrawColor(r_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(r_, &dst);
        ++quads;
        return;
    }
    // Colour quads share a batch under the null texture, where the vertex colours alone count and
    // the texture coordinates are unused.
    if (current_ != nullptr) {
        flush();
        current_ = nullptr;
    }
    const float uv[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    push(corners, color, uv);
}

}  // namespace engine::sdl
