// Software painter: signed-distance shapes, soft shadows and masks composited in float.
#include "canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen {

namespace {

// Paints shapes into a float pixel buffer and saves the result as PNG or JPEG. A shape is a
// function giving the signed distance to its edge (negative inside) plus a bounding box, both in
// drawing units, and shapes combine by combining these functions and boxes. The canvas multiplies
// units by its scale to find the pixels to visit, samples the distance at each pixel centre and
// turns it into coverage. Pixels hold colour premultiplied by alpha until toRgba8 divides it out
// again for saving, so code that writes the buffer directly has to keep that form.
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Eases from 0 at e0 to 1 at e1 with a flat slope at both ends; a quarter of the way gives about
// 0.16 instead of 0.25. The two edges must differ, as their difference is the divisor.
float smoothstep(float e0, float e1, float x) {
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

float length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

float segmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
    float len2 = bax * bax + bay * bay;
    // h is how far along the segment the nearest point lies, held to 0..1 so that points beyond an
    // end measure to that end. A segment of no length counts as the point a, which avoids dividing
    // by zero.
    float h = len2 > 0 ? clamp01((pax * bax + pay * bay) / len2) : 0.0f;
    return length(pax - bax * h, pay - bay * h);
}

}  // namespace

Rgba rgb(int r, int g, int b, float a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, a};
}

Rgba mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Rgba withAlpha(Rgba c, float a) {
    c.a = a;
    return c;
}

Rgba shade(const Rgba& c, float f) {
    if (f <= 1.0f) return {c.r * f, c.g * f, c.b * f, c.a};
    return mix(c, Rgba{1, 1, 1, c.a}, std::min(f - 1.0f, 1.0f));
}

Rgba Paint::at(float y) const {
    // Equal ends mean a plain colour, and returning here avoids a division by zero. Otherwise the
    // colour stays constant above y0 and below y1.
    if (y1 == y0) return top;
    return mix(top, bottom, clamp01((y - y0) / (y1 - y0)));
}

Shape roundRect(float x, float y, float w, float h, float r) {
    // The radius is limited to half the shorter side, or the inner half sizes hx and hy would go
    // negative; a 10 by 4 box asked for radius 5 gets 2.
    r = std::min({r, w / 2, h / 2});
    float cx = x + w / 2, cy = y + h / 2, hx = w / 2 - r, hy = h / 2 - r;
    return {[=](float px, float py) {
                // Distance to the box shrunk by r, with r then taken off to round the corners. The
                // first term measures points outside the inner box, the second is negative within
                // it. For a 10 by 4 box with r = 2, the middle of the right side gives qx = 5 - 3
                // = 2, so 2 - 2 = 0, exactly on the edge.
                float qx = std::abs(px - cx) - hx, qy = std::abs(py - cy) - hy;
                return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                       std::min(std::max(qx, qy), 0.0f) - r;
            },
            x, y, x + w, y + h};
}

Shape circle(float cx, float cy, float r) {
    return {[=](float px, float py) { return length(px - cx, py - cy) - r; }, cx - r, cy - r,
            cx + r, cy + r};
}

Shape ellipse(float cx, float cy, float rx, float ry) {
    // Scaled-circle distance: close enough near the edge, which is all anti-aliasing needs.
    float m = std::min(rx, ry);
    // Farther out the value falls short along the longer axis: with radii 10 and 5, a point 20
    // from the centre on the long axis gives (2 - 1) * 5 = 5, while the edge is 10 away. Both
    // radii must be nonzero.
    return {[=](float px, float py) {
                float dx = (px - cx) / rx, dy = (py - cy) / ry;
                return (std::sqrt(dx * dx + dy * dy) - 1.0f) * m;
            },
            cx - rx, cy - ry, cx + rx, cy + ry};
}

Shape polygon(std::vector<std::pair<float, float>> pts) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto [x, y] : pts) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    // The points are captured by value, so the shape does not depend on the caller's list staying
    // alive.
    return {[pts](float px, float py) {
                float d = 1e9f;
                bool inside = false;
                size_t n = pts.size();
                // j trails i by one and starts at the last point, which closes the outline without
                // the first point being repeated.
                for (size_t i = 0, j = n - 1; i < n; j = i++) {
                    auto [ax, ay] = pts[i];
                    auto [bx, by] = pts[j];
                    d = std::min(d, segmentDistance(px, py, ax, ay, bx, by));
                    // Counts the edges crossed by a ray going right from the point; an odd number
                    // means inside. The first test skips horizontal edges, so by - ay is never
                    // zero in the division, and it counts a ray through a shared corner
                    // consistently for both edges.
                    if ((ay > py) != (by > py) && px < (bx - ax) * (py - ay) / (by - ay) + ax)
                        inside = !inside;
                }
                return inside ? -d : d;
            },
            x0, y0, x1, y1};
}

// Taking half the width off the distance to the centre line gives round ends, which reach that far
// past a and b; the box is widened to match.
Shape segment(float ax, float ay, float bx, float by, float width) {
    float r = width / 2;
    return {[=](float px, float py) { return segmentDistance(px, py, ax, ay, bx, by) - r; },
            std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r};
}

Shape ring(float cx, float cy, float r, float width) {
    return outline(circle(cx, cy, r), width);
}

// Angles are in radians, anticlockwise from the right. Since y grows downwards, the sine is
// subtracted here and the y difference is negated for atan2. The sweep runs from a0 up to a1, so
// a1 should not be less than a0.
Shape arc(float cx, float cy, float r, float width, float a0, float a1) {
    float hw = width / 2;
    float ax = cx + r * std::cos(a0), ay = cy - r * std::sin(a0);
    float bx = cx + r * std::cos(a1), by = cy - r * std::sin(a1);
    return {[=](float px, float py) {
                float ang = std::atan2(-(py - cy), px - cx);
                // Unwrap into [a0, a0 + 2pi) to test whether the point lies within the sweep.
                float t = ang;
                while (t < a0) t += 2.0f * static_cast<float>(M_PI);
                while (t >= a0 + 2.0f * static_cast<float>(M_PI))
                    t -= 2.0f * static_cast<float>(M_PI);
                // Within the sweep the band around the circle decides. With a0 = 3, a point at
                // angle -3 unwraps to about 3.28 and is inside the sweep when a1 is at least that.
                if (t <= a1) return std::abs(length(px - cx, py - cy) - r) - hw;
                // Elsewhere the nearer end point decides, which gives the arc round caps. The box
                // is that of the whole ring, whatever the sweep.
                return std::min(length(px - ax, py - ay), length(px - bx, py - by)) - hw;
            },
            cx - r - hw, cy - r - hw, cx + r + hw, cy + r + hw};
}

Shape star(float cx, float cy, float outer, float inner, int points) {
    std::vector<std::pair<float, float>> pts;
    // Outer and inner corners alternate from the top, half a point's angle apart: five points make
    // ten corners 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        float ang = static_cast<float>(M_PI) / 2 +
                    static_cast<float>(i) * static_cast<float>(M_PI) / static_cast<float>(points);
        float r = (i % 2 == 0) ? outer : inner;
        pts.emplace_back(cx + r * std::cos(ang), cy - r * std::sin(ang));
    }
    return polygon(std::move(pts));
}

// The smaller distance is negative where either shape is, so it covers both.
Shape unite(const Shape& a, const Shape& b) {
    return {[fa = a.sd, fb = b.sd](float x, float y) { return std::min(fa(x, y), fb(x, y)); },
            std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Negating b's distance swaps its inside and outside, leaving only what lies in a and outside b.
// Cutting never extends a, so a's box still holds.
Shape subtract(const Shape& a, const Shape& b) {
    return {[fa = a.sd, fb = b.sd](float x, float y) { return std::max(fa(x, y), -fb(x, y)); },
            a.x0, a.y0, a.x1, a.y1};
}

// The larger distance is negative only where both are, so the overlap of the two boxes is enough.
Shape intersect(const Shape& a, const Shape& b) {
    return {[fa = a.sd, fb = b.sd](float x, float y) { return std::max(fa(x, y), fb(x, y)); },
            std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Distance to the edge without its sign gives a band centred on that edge, half inside and half
// outside, so the box grows by half the width.
Shape outline(const Shape& s, float width) {
    float hw = width / 2;
    return {[f = s.sd, hw](float x, float y) { return std::abs(f(x, y)) - hw; }, s.x0 - hw,
            s.y0 - hw, s.x1 + hw, s.y1 + hw};
}

Shape moved(const Shape& s, float dx, float dy) {
    // The sample point is shifted back by the offset, so the original function is asked about its
    // own unmoved position.
    return {[f = s.sd, dx, dy](float x, float y) { return f(x - dx, y - dy); }, s.x0 + dx,
            s.y0 + dy, s.x1 + dx, s.y1 + dy};
}

// Three rounds of box averaging in each direction come close to a Gaussian blur. Ink can spread up
// to three times the radius, and whatever would leave the mask is lost, so the mask needs that
// much empty margin to fade out fully.
void blur(Mask& m, int radius) {
    if (radius <= 0 || m.w == 0 || m.h == 0) return;
    std::vector<float> tmp(m.a.size());
    auto pass = [&](bool horizontal) {
        int n = horizontal ? m.w : m.h, lines = horizontal ? m.h : m.w;
        float inv = 1.0f / static_cast<float>(2 * radius + 1);
        for (int l = 0; l < lines; ++l) {
            auto idx = [&](int i) {
                i = std::clamp(i, 0, n - 1);
                return horizontal ? static_cast<size_t>(l) * m.w + i
                                  : static_cast<size_t>(i) * m.w + l;
            };
            float sum = 0;
            // Sum of the window around index 0. Places outside the line count as zero while the
            // divisor stays 2 * radius + 1, so values fade towards the borders.
            for (int i = -radius; i <= radius; ++i) sum += (i < 0 || i >= n) ? 0 : m.a[idx(i)];
            for (int i = 0; i < n; ++i) {
                tmp[idx(i)] = sum * inv;
                int out = i - radius, in = i + radius + 1;
                if (out >= 0) sum -= m.a[idx(out)];
                if (in < n) sum += m.a[idx(in)];
            }
        }
        // The next pass reads what this one wrote. Old values left in tmp don't matter, as a pass
        // writes every cell.
        m.a.swap(tmp);
    };
    for (int k = 0; k < 3; ++k) {
        pass(true);
        pass(false);
    }
}

// Sizes are in units and rounded to whole pixels: 10.3 units at scale 2 make 21 pixels. The zeroed
// buffer is fully transparent. Members are initialised in declaration order, so pw_ and ph_ have
// to be declared before px_, which is sized from them.
Canvas::Canvas(float w, float h, float scale)
    : w_(w),
      h_(h),
      s_(scale),
      pw_(static_cast<int>(std::lround(w * scale))),
      ph_(static_cast<int>(std::lround(h * scale))),
      px_(static_cast<size_t>(pw_) * ph_ * 4, 0.0f) {}

Canvas Canvas::ofPixels(int pw, int ph, float scale) {
    // Dividing by the scale here is undone by the constructor, whose rounding absorbs the float
    // error and restores the asked pixel count.
    return Canvas(static_cast<float>(pw) / scale, static_cast<float>(ph) / scale, scale);
}

// Source-over on premultiplied pixels: half-transparent white over opaque black gives 0.5 in each
// colour and alpha 1. The position is not checked, so callers have to clip it to the canvas first.
void Canvas::blend(int x, int y, const Rgba& c, float cover) {
    float a = c.a * cover;
    if (a <= 0) return;
    float* p = &px_[(static_cast<size_t>(y) * pw_ + x) * 4];
    float k = 1.0f - a;
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
}

void Canvas::fill(const Shape& shape, const Paint& paint) {
    // One pixel more on each side than the box needs, because the soft edge reaches half a pixel
    // beyond the shape; the limits also keep blend inside the buffer.
    int x0 = std::max(0, static_cast<int>(std::floor(shape.x0 * s_)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(shape.y0 * s_)) - 1);
    int x1 = std::min(pw_, static_cast<int>(std::ceil(shape.x1 * s_)) + 1);
    int y1 = std::min(ph_, static_cast<int>(std::ceil(shape.y1 * s_)) + 1);
    for (int y = y0; y < y1; ++y) {
        float dy = (static_cast<float>(y) + 0.5f) / s_;
        // The gradient only varies with y, so one colour serves the whole row.
        Rgba c = paint.at(dy);
        for (int x = x0; x < x1; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / s_;
            // The distance in pixels becomes coverage over a ramp one pixel wide: 1 from half a
            // pixel inside, 0.5 on the edge, 0.25 a quarter pixel outside, 0 from half a pixel
            // outside.
            float cover = clamp01(0.5f - shape.sd(dx, dy) * s_);
            if (cover > 0) blend(x, y, c, cover);
        }
    }
}

void Canvas::shadow(const Shape& shape, float dx, float dy, float blurUnits, Rgba colour) {
    Shape s = moved(shape, dx, dy);
    // The shadow reaches blurUnits past the shape, so the box must grow by as much or the fade
    // would be cut off. s is a copy, and the caller's shape keeps its box.
    s.x0 -= blurUnits, s.y0 -= blurUnits, s.x1 += blurUnits, s.y1 += blurUnits;
    int x0 = std::max(0, static_cast<int>(std::floor(s.x0 * s_)));
    int y0 = std::max(0, static_cast<int>(std::floor(s.y0 * s_)));
    int x1 = std::min(pw_, static_cast<int>(std::ceil(s.x1 * s_)));
    int y1 = std::min(ph_, static_cast<int>(std::ceil(s.y1 * s_)));
    for (int y = y0; y < y1; ++y) {
        float py = (static_cast<float>(y) + 0.5f) / s_;
        for (int x = x0; x < x1; ++x) {
            float px = (static_cast<float>(x) + 0.5f) / s_;
            // The fade starts half the blur inside the edge and ends a full blur outside it, which
            // leaves about 0.74 of the strength on the edge itself.
            float cover = 1.0f - smoothstep(-blurUnits * 0.5f, blurUnits, s.sd(px, py));
            if (cover > 0) blend(x, y, colour, cover);
        }
    }
}

void Canvas::innerGlow(const Shape& shape, float depth, Rgba colour) {
    int x0 = std::max(0, static_cast<int>(std::floor(shape.x0 * s_)));
    int y0 = std::max(0, static_cast<int>(std::floor(shape.y0 * s_)));
    int x1 = std::min(pw_, static_cast<int>(std::ceil(shape.x1 * s_)));
    int y1 = std::min(ph_, static_cast<int>(std::ceil(shape.y1 * s_)));
    for (int y = y0; y < y1; ++y) {
        float py = (static_cast<float>(y) + 0.5f) / s_;
        for (int x = x0; x < x1; ++x) {
            float px = (static_cast<float>(x) + 0.5f) / s_;
            float d = shape.sd(px, py);
            float inside = clamp01(0.5f - d * s_);
            // Strongest at the edge and gone at depth: with depth 4, a pixel 2 units in gets half.
            // The inside factor keeps the glow from spilling out, with the same soft edge as fill.
            float cover = inside * (1.0f - smoothstep(0.0f, depth, -d));
            if (cover > 0) blend(x, y, colour, cover);
        }
    }
}

void Canvas::clear(const Paint& paint) {
    for (int y = 0; y < ph_; ++y) {
        Rgba c = paint.at((static_cast<float>(y) + 0.5f) / s_);
        for (int x = 0; x < pw_; ++x) {
            float* p = &px_[(static_cast<size_t>(y) * pw_ + x) * 4];
            // Replaces what was there, alpha included, so a transparent paint erases. The colour
            // is multiplied by alpha here because blend, which otherwise does it, is bypassed.
            p[0] = c.r * c.a, p[1] = c.g * c.a, p[2] = c.b * c.a, p[3] = c.a;
        }
    }
}

// Only the position is scaled: one mask cell covers one canvas pixel, so a mask has to be made at
// the canvas's scale. The paint's gradient is measured from the canvas's top, not the mask's.
void Canvas::drawMask(const Mask& m, float x, float y, const Paint& paint, float opacity) {
    int ox = static_cast<int>(std::lround(x * s_)), oy = static_cast<int>(std::lround(y * s_));
    for (int j = 0; j < m.h; ++j) {
        int py = oy + j;
        if (py < 0 || py >= ph_) continue;
        Rgba c = paint.at((static_cast<float>(py) + 0.5f) / s_);
        for (int i = 0; i < m.w; ++i) {
            int px = ox + i;
            if (px < 0 || px >= pw_) continue;
            float cover = m.at(i, j) * opacity;
            if (cover > 0) blend(px, py, c, cover);
        }
    }
}

void Canvas::drawCanvas(const Canvas& src, float x, float y, float w, float h) {
    int ox = static_cast<int>(std::lround(x * s_)), oy = static_cast<int>(std::lround(y * s_));
    int tw = std::max(1, static_cast<int>(std::lround(w * s_)));
    int th = std::max(1, static_cast<int>(std::lround(h * s_)));
    // Source pixels per target pixel. Only src's pixel counts matter here; its own scale is not
    // used.
    float fx = static_cast<float>(src.pw_) / static_cast<float>(tw);
    float fy = static_cast<float>(src.ph_) / static_cast<float>(th);
    for (int j = 0; j < th; ++j) {
        int py = oy + j;
        if (py < 0 || py >= ph_) continue;
        // Box-average the source footprint so that large pictures shrink without shimmer.
        int sy0 = static_cast<int>(static_cast<float>(j) * fy);
        // At least one source row is always taken, so the average never divides by zero, and
        // enlarging repeats the nearest pixel. The columns work the same way: 100 source pixels
        // shrunk to 40 give a ratio of 2.5, so target 0 averages 0 and 1, and target 1 averages 2
        // to 4.
        int sy1 = std::max(sy0 + 1, std::min(src.ph_, static_cast<int>((j + 1) * fy)));
        for (int i = 0; i < tw; ++i) {
            int px = ox + i;
            if (px < 0 || px >= pw_) continue;
            int sx0 = static_cast<int>(static_cast<float>(i) * fx);
            int sx1 = std::max(sx0 + 1, std::min(src.pw_, static_cast<int>((i + 1) * fx)));
            float acc[4] = {0, 0, 0, 0};
            int n = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx, ++n) {
                    const float* q = &src.px_[(static_cast<size_t>(sy) * src.pw_ + sx) * 4];
                    for (int k = 0; k < 4; ++k) acc[k] += q[k];
                }
            float* p = &px_[(static_cast<size_t>(py) * pw_ + px) * 4];
            // Averaging premultiplied values weights each colour by its alpha, so clear pixels
            // don't tint the edges. The average is then composited over the canvas as in blend.
            float a = acc[3] / static_cast<float>(n), k = 1.0f - a;
            for (int c = 0; c < 4; ++c) p[c] = acc[c] / static_cast<float>(n) + p[c] * k;
        }
    }
}

void Canvas::blitPixels(const Canvas& src, int px, int py) {
    for (int y = 0; y < src.ph_; ++y) {
        int ty = py + y;
        if (ty < 0 || ty >= ph_) continue;
        for (int x = 0; x < src.pw_; ++x) {
            int tx = px + x;
            if (tx < 0 || tx >= pw_) continue;
            const float* s = &src.px_[(static_cast<size_t>(y) * src.pw_ + x) * 4];
            float* d = &px_[(static_cast<size_t>(ty) * pw_ + tx) * 4];
            // A plain copy including alpha, with no blending and no scaling; parts outside the
            // canvas are skipped.
            for (int k = 0; k < 4; ++k) d[k] = s[k];
        }
    }
}

std::vector<unsigned char> Canvas::toRgba8() const {
    std::vector<unsigned char> out(static_cast<size_t>(pw_) * ph_ * 4);
    for (size_t i = 0; i < out.size(); i += 4) {
        float a = clamp01(px_[i + 3]);
        for (int c = 0; c < 3; ++c) {
            // Image files expect colour not multiplied by alpha, so it is divided out. Fully clear
            // pixels become black, which avoids dividing by zero.
            float v = a > 0 ? clamp01(px_[i + c] / a) : 0.0f;
            out[i + c] = static_cast<unsigned char>(v * 255.0f + 0.5f);
        }
        // The cast drops the fraction, so adding 0.5 rounds to nearest: an alpha of 0.5 gives 128.
        out[i + 3] = static_cast<unsigned char>(a * 255.0f + 0.5f);
    }
    return out;
}

namespace {

template <typename Save>
bool saveWith(const Canvas& c, const std::string& path, Save save) {
    std::vector<unsigned char> data = c.toRgba8();
    // The surface points into data without copying it, so data has to outlive it; it does, as the
    // surface is freed before this function returns.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(data.data(), c.pixelWidth(), c.pixelHeight(), 32,
                                           c.pixelWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        std::fprintf(stderr, "assetgen: cannot make a surface for %s: %s\n", path.c_str(),
                     SDL_GetError());
        return false;
    }
    // The callback returns 0 for success, as the SDL_image writers do. It must not free the
    // surface, which is released here whether saving worked or not.
    bool ok = save(s) == 0;
    if (!ok) std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

bool Canvas::savePng(const std::string& path) const {
    return saveWith(*this, path, [&](SDL_Surface* s) { return IMG_SavePNG(s, path.c_str()); });
}

bool Canvas::saveJpg(const std::string& path, int quality) const {
    return saveWith(*this, path, [&](SDL_Surface* s) {
        // JPEG has no alpha: flatten onto opaque pixels first.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
        // A nonzero result makes saveWith report the failure and return false.
        if (!rgb) return -1;
        int r = IMG_SaveJPG(rgb, path.c_str(), quality);
        // saveWith only frees the surface it made, so the converted one has to go here.
        SDL_FreeSurface(rgb);
        return r;
    });
}

}  // namespace assetgen
