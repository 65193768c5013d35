// A small software painter: shapes are signed-distance functions in design units, painted with
// anti-aliased edges onto a premultiplied RGBA float buffer that is twice the design size.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// Straight (not premultiplied) colour, channels 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};
Rgba rgb(int r, int g, int b, float a = 1.0f);
Rgba mix(const Rgba& a, const Rgba& b, float t);
Rgba withAlpha(Rgba c, float a);
Rgba shade(const Rgba& c, float f);  // f < 1 darker, f > 1 lighter (towards white)

// A vertical gradient from `top` at y0 to `bottom` at y1 (design units); solid when equal.
struct Paint {
    Rgba top, bottom;
    float y0 = 0, y1 = 1;
    Paint(Rgba c) : top(c), bottom(c) {}  // NOLINT: a colour is a solid paint
    Paint(Rgba t, Rgba b, float from, float to) : top(t), bottom(b), y0(from), y1(to) {}
    Rgba at(float y) const;
};

// A region given by its signed distance (negative inside) and a bounding box, in design units.
struct Shape {
    std::function<float(float, float)> sd;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Shape roundRect(float x, float y, float w, float h, float r);
Shape circle(float cx, float cy, float r);
Shape ellipse(float cx, float cy, float rx, float ry);
Shape polygon(std::vector<std::pair<float, float>> pts);
Shape segment(float ax, float ay, float bx, float by, float width);  // round caps
Shape ring(float cx, float cy, float r, float width);
// An arc of a ring from angle a0 to a1 (radians, 0 = right, counter-clockwise on screen).
Shape arc(float cx, float cy, float r, float width, float a0, float a1);
Shape star(float cx, float cy, float outer, float inner, int points = 5);
Shape unite(const Shape& a, const Shape& b);
Shape subtract(const Shape& a, const Shape& b);
Shape intersect(const Shape& a, const Shape& b);
Shape outline(const Shape& s, float width);  // a band of `width` centred on the edge
Shape moved(const Shape& s, float dx, float dy);

// One channel of coverage, for text and blurred shadows (pixel units).
struct Mask {
    int w = 0, h = 0;
    std::vector<float> a;
    float at(int x, int y) const { return a[static_cast<size_t>(y) * w + x]; }
};
void blur(Mask& m, int radiusPx);  // three box passes, roughly Gaussian

class Canvas {
public:
    // A transparent canvas of `w` x `h` design units at `scale` pixels per unit.
    Canvas(float w, float h, float scale = 2.0f);
    static Canvas ofPixels(int pw, int ph, float scale = 2.0f);

    float width() const { return w_; }
    float height() const { return h_; }
    int pixelWidth() const { return pw_; }
    int pixelHeight() const { return ph_; }
    float scale() const { return s_; }

    void fill(const Shape& shape, const Paint& paint);
    // A soft shadow of `shape` moved by (dx, dy), fading out over `blur` units beyond its edge.
    void shadow(const Shape& shape, float dx, float dy, float blurUnits, Rgba colour);
    // A soft glow inside `shape`: strongest at the edge, gone `depth` units inside.
    void innerGlow(const Shape& shape, float depth, Rgba colour);
    void clear(const Paint& paint);  // covers the whole canvas
    // Paints coverage `m` with its top-left pixel at design point (x, y).
    void drawMask(const Mask& m, float x, float y, const Paint& paint, float opacity = 1.0f);
    // Draws another canvas scaled to fit the box (bilinear), used by the contact sheet.
    void drawCanvas(const Canvas& src, float x, float y, float w, float h);
    // Copies `src` pixel for pixel with its top-left corner at pixel (px, py); no blending.
    void blitPixels(const Canvas& src, int px, int py);
    // The premultiplied pixel buffer, 4 floats per pixel.
    const std::vector<float>& pixels() const { return px_; }

    // 8-bit straight RGBA, rows top to bottom.
    std::vector<unsigned char> toRgba8() const;
    bool savePng(const std::string& path) const;
    bool saveJpg(const std::string& path, int quality) const;

private:
    void blend(int x, int y, const Rgba& c, float cover);
    float w_, h_, s_;
    int pw_, ph_;
    std::vector<float> px_;
};

}  // namespace assetgen
