// Pictograms: each is a few shapes laid out in a unit square and scaled to the size asked.
#include "icons.h"

#include <cmath>
#include <functional>
#include <map>

#include "palette.h"
#include "text.h"

namespace assetgen {

namespace {

// Looks an icon up by name and paints it with one colour into a square centred on the point asked
// for. drawIcon() builds a Box from the centre and size, and the table's function for that name
// places its shapes through it, so the same fractions work at every size. Shapes are filled one
// after another and overlap where they should read as a single silhouette.
constexpr float kPi = 3.14159265f;

// Helpers in the icon's unit square: (0, 0) top-left, (1, 1) bottom-right.
struct Box {
    // Top-left corner and side length in design units. X and Y place a point, while L scales a
    // length without the offset: with x = 10 and s = 100, X(0.5) is 60 and L(0.5) is 50.
    float x, y, s;
    float X(float u) const { return x + u * s; }
    float Y(float v) const { return y + v * s; }
    float L(float d) const { return d * s; }
};

using Pts = std::vector<std::pair<float, float>>;

// Maps unit-square corners to canvas points, keeping their order, since polygon() joins them in
// sequence.
Pts pts(const Box& b, std::initializer_list<std::pair<float, float>> uv) {
    Pts out;
    for (auto [u, v] : uv) out.emplace_back(b.X(u), b.Y(v));
    return out;
}

// Shared by sound_on and sound_off. The cone starts at 0.22, inside the magnet that ends at 0.28,
// so no gap shows between them.
void speaker(Canvas& c, const Box& b, const Paint& p) {
    c.fill(roundRect(b.X(0.08f), b.Y(0.36f), b.L(0.2f), b.L(0.28f), b.L(0.04f)), p);
    c.fill(polygon(pts(b, {{0.22f, 0.36f}, {0.5f, 0.12f}, {0.5f, 0.88f}, {0.22f, 0.64f}})), p);
}

// Built on the first call and constant afterwards. Initialisation of a static local is
// thread-safe, so threads drawing their first icons together still build it once.
const std::map<std::string, std::function<void(Canvas&, const Box&, const Paint&)>>& table() {
    static const std::map<std::string, std::function<void(Canvas&, const Box&, const Paint&)>>
        icons = {
            {"home",
             [](Canvas& c, const Box& b, const Paint& p) {
                 c.fill(polygon(pts(b, {{0.5f, 0.08f}, {0.95f, 0.5f}, {0.05f, 0.5f}})), p);
                 // The body's top at 0.44 lies under the roof, whose base is at 0.5, which hides
                 // the rounded upper corners. The door reaches 0.92, past the body's bottom at
                 // 0.9, so the cut is open at the ground.
                 c.fill(
                     subtract(roundRect(b.X(0.18f), b.Y(0.44f), b.L(0.64f), b.L(0.46f), b.L(0.05f)),
                              roundRect(b.X(0.41f), b.Y(0.62f), b.L(0.18f), b.L(0.3f), b.L(0.04f))),
                     p);
             }},
            {"rank",
             [](Canvas& c, const Box& b, const Paint& p) {
                 // A podium: the middle block tallest, with a star above it.
                 c.fill(roundRect(b.X(0.36f), b.Y(0.42f), b.L(0.28f), b.L(0.5f), b.L(0.04f)), p);
                 // All three blocks end at 0.92 (0.42 + 0.5, 0.6 + 0.32, 0.7 + 0.22); change a top
                 // and its height together to keep the common base.
                 c.fill(roundRect(b.X(0.06f), b.Y(0.6f), b.L(0.27f), b.L(0.32f), b.L(0.04f)), p);
                 c.fill(roundRect(b.X(0.67f), b.Y(0.7f), b.L(0.27f), b.L(0.22f), b.L(0.04f)), p);
                 c.fill(star(b.X(0.5f), b.Y(0.2f), b.L(0.16f), b.L(0.07f)), p);
             }},
            {"trophy",
             [](Canvas& c, const Box& b, const Paint& p) {
                 // The ellipse is as wide as the rectangle and centred on its lower edge, so the
                 // straight sides run on into the bowl, which ends at 0.58.
                 c.fill(unite(roundRect(b.X(0.24f), b.Y(0.08f), b.L(0.52f), b.L(0.22f), b.L(0.02f)),
                              ellipse(b.X(0.5f), b.Y(0.3f), b.L(0.26f), b.L(0.28f))),
                        p);
                 // The handles are centred on the cup's sides, so the inner half of each ring
                 // disappears into the cup.
                 c.fill(ring(b.X(0.24f), b.Y(0.3f), b.L(0.12f), b.L(0.06f)), p);
                 c.fill(ring(b.X(0.76f), b.Y(0.3f), b.L(0.12f), b.L(0.06f)), p);
                 // Starts at 0.55 and ends at 0.77, overlapping both the bowl and the foot.
                 c.fill(roundRect(b.X(0.44f), b.Y(0.55f), b.L(0.12f), b.L(0.22f), 0), p);
                 c.fill(roundRect(b.X(0.28f), b.Y(0.76f), b.L(0.44f), b.L(0.14f), b.L(0.04f)), p);
             }},
            {"replay",
             [](Canvas& c, const Box& b, const Paint& p) {
                 // Sweeps 1.7 pi, from 99 degrees, just left of the top, round to 405, which is 45
                 // degrees. The 54 degree gap at the upper right is where the arrow head points.
                 c.fill(
                     arc(b.X(0.5f), b.Y(0.52f), b.L(0.32f), b.L(0.13f), 0.55f * kPi, 2.25f * kPi),
                     p);
                 // Arrow head at the open end of the arc, pointing along it.
                 c.fill(polygon(pts(b, {{0.26f, 0.02f}, {0.56f, 0.22f}, {0.26f, 0.42f}})), p);
             }},
            {"play",
             [](Canvas& c, const Box& b, const Paint& p) {
                 c.fill(polygon(pts(b, {{0.24f, 0.1f}, {0.88f, 0.5f}, {0.24f, 0.9f}})), p);
             }},
            {"pause",
             [](Canvas& c, const Box& b, const Paint& p) {
                 c.fill(roundRect(b.X(0.2f), b.Y(0.12f), b.L(0.2f), b.L(0.76f), b.L(0.05f)), p);
                 c.fill(roundRect(b.X(0.6f), b.Y(0.12f), b.L(0.2f), b.L(0.76f), b.L(0.05f)), p);
             }},
            {"help",
             [](Canvas& c, const Box& b, const Paint& p) {
                 // Drawn as text, so this icon depends on the slab font while the others are pure
                 // shapes.
                 TextStyle ts{fonts::slabBold(), b.L(0.95f), p};
                 drawText(c, ts, "?", b.X(0.5f), b.Y(0.5f));
             }},
            {"sound_on",
             [](Canvas& c, const Box& b, const Paint& p) {
                 speaker(c, b, p);
                 // Both waves share the centre of the cone's mouth and span 54 degrees above and
                 // below the horizontal; only the radius differs.
                 c.fill(arc(b.X(0.5f), b.Y(0.5f), b.L(0.18f), b.L(0.08f), -0.3f * kPi, 0.3f * kPi),
                        p);
                 c.fill(arc(b.X(0.5f), b.Y(0.5f), b.L(0.36f), b.L(0.08f), -0.3f * kPi, 0.3f * kPi),
                        p);
             }},
            {"sound_off",
             [](Canvas& c, const Box& b, const Paint& p) {
                 speaker(c, b, p);
                 // The two strokes cross at (0.78, 0.5), level with the speaker and clear of its
                 // mouth at 0.5.
                 c.fill(segment(b.X(0.64f), b.Y(0.36f), b.X(0.92f), b.Y(0.64f), b.L(0.09f)), p);
                 c.fill(segment(b.X(0.92f), b.Y(0.36f), b.X(0.64f), b.Y(0.64f), b.L(0.09f)), p);
             }},
            {"chart",
             [](Canvas& c, const Box& b, const Paint& p) {
                 // The bars stand on a common base at 0.9, so each top and height must add up to
                 // that.
                 c.fill(roundRect(b.X(0.08f), b.Y(0.55f), b.L(0.2f), b.L(0.35f), b.L(0.04f)), p);
                 c.fill(roundRect(b.X(0.4f), b.Y(0.3f), b.L(0.2f), b.L(0.6f), b.L(0.04f)), p);
                 c.fill(roundRect(b.X(0.72f), b.Y(0.1f), b.L(0.2f), b.L(0.8f), b.L(0.04f)), p);
             }},
            {"star",
             [](Canvas& c, const Box& b, const Paint& p) {
                 c.fill(star(b.X(0.5f), b.Y(0.54f), b.L(0.48f), b.L(0.2f)), p);
             }},
            {"heart",
             [](Canvas& c, const Box& b, const Paint& p) {
                 c.fill(circle(b.X(0.3f), b.Y(0.36f), b.L(0.22f)), p);
                 c.fill(circle(b.X(0.7f), b.Y(0.36f), b.L(0.22f)), p);
                 // At 0.45 the circles' outer edges are at about 0.1 and 0.9, exactly where the
                 // triangle's corners sit, so the outline continues without a step.
                 c.fill(polygon(pts(b, {{0.1f, 0.45f}, {0.9f, 0.45f}, {0.5f, 0.9f}})), p);
             }},
            {"share",
             [](Canvas& c, const Box& b, const Paint& p) {
                 c.fill(segment(b.X(0.24f), b.Y(0.5f), b.X(0.74f), b.Y(0.22f), b.L(0.08f)), p);
                 c.fill(segment(b.X(0.24f), b.Y(0.5f), b.X(0.74f), b.Y(0.78f), b.L(0.08f)), p);
                 c.fill(circle(b.X(0.24f), b.Y(0.5f), b.L(0.15f)), p);
                 c.fill(circle(b.X(0.74f), b.Y(0.22f), b.L(0.15f)), p);
                 c.fill(circle(b.X(0.74f), b.Y(0.78f), b.L(0.15f)), p);
             }},
            {"back",
             [](Canvas& c, const Box& b, const Paint& p) {
                 // The shaft's left end lies inside the arrow head, which hides its round cap.
                 c.fill(segment(b.X(0.22f), b.Y(0.5f), b.X(0.86f), b.Y(0.5f), b.L(0.14f)), p);
                 c.fill(polygon(pts(b, {{0.08f, 0.5f}, {0.46f, 0.16f}, {0.46f, 0.84f}})), p);
             }},
            {"close",
             [](Canvas& c, const Box& b, const Paint& p) {
                 // The round caps add half the width, so the cross reaches from 0.1 to 0.9 rather
                 // than 0.18 to 0.82.
                 c.fill(segment(b.X(0.18f), b.Y(0.18f), b.X(0.82f), b.Y(0.82f), b.L(0.16f)), p);
                 c.fill(segment(b.X(0.82f), b.Y(0.18f), b.X(0.18f), b.Y(0.82f), b.L(0.16f)), p);
             }},
            {"next",
             [](Canvas& c, const Box& b, const Paint& p) {
                 // Both strokes end at (0.72, 0.5), where their round caps merge into a smooth
                 // corner.
                 c.fill(segment(b.X(0.3f), b.Y(0.1f), b.X(0.72f), b.Y(0.5f), b.L(0.16f)), p);
                 c.fill(segment(b.X(0.72f), b.Y(0.5f), b.X(0.3f), b.Y(0.9f), b.L(0.16f)), p);
             }},
            {"previous",
             [](Canvas& c, const Box& b, const Paint& p) {
                 // The mirror image of "next", each x replaced by 1 - x; change the two together.
                 c.fill(segment(b.X(0.7f), b.Y(0.1f), b.X(0.28f), b.Y(0.5f), b.L(0.16f)), p);
                 c.fill(segment(b.X(0.28f), b.Y(0.5f), b.X(0.7f), b.Y(0.9f), b.L(0.16f)), p);
             }},
            {"hand",
             [](Canvas& c, const Box& b, const Paint& p) {
                 // A hand pointing up with its index finger, touching rings above.
                 c.fill(roundRect(b.X(0.36f), b.Y(0.16f), b.L(0.18f), b.L(0.5f), b.L(0.09f)), p);
                 // The palm begins at 0.5, above the lower ends of the fingers, so they join it
                 // without gaps.
                 c.fill(roundRect(b.X(0.3f), b.Y(0.5f), b.L(0.5f), b.L(0.42f), b.L(0.14f)), p);
                 c.fill(roundRect(b.X(0.54f), b.Y(0.42f), b.L(0.14f), b.L(0.22f), b.L(0.07f)), p);
                 c.fill(roundRect(b.X(0.68f), b.Y(0.46f), b.L(0.13f), b.L(0.2f), b.L(0.065f)), p);
                 c.fill(roundRect(b.X(0.18f), b.Y(0.54f), b.L(0.18f), b.L(0.12f), b.L(0.06f)), p);
                 // Centred on the top of the index finger, at x = 0.36 + 0.09, and limited to 27
                 // to 153 degrees so that it stays above the tip.
                 c.fill(
                     arc(b.X(0.45f), b.Y(0.16f), b.L(0.14f), b.L(0.04f), 0.15f * kPi, 0.85f * kPi),
                     p);
             }},
            {"send",
             [](Canvas& c, const Box& b, const Paint& p) {
                 // The last point lies inside the line from the first to the third and makes the
                 // notch in the plane's tail.
                 c.fill(polygon(pts(
                            b, {{0.06f, 0.46f}, {0.94f, 0.12f}, {0.62f, 0.9f}, {0.46f, 0.56f}})),
                        p);
             }},
        };
    return icons;
}

}  // namespace

// Returns false for an unknown name and leaves the canvas untouched, so the caller can report it.
bool drawIcon(Canvas& c, const std::string& name, float cx, float cy, float size, Rgba colour) {
    auto it = table().find(name);
    if (it == table().end()) return false;
    // Moves from centre to corner: size 100 at (60, 60) gives a square starting at (10, 10).
    Box b{cx - size / 2, cy - size / 2, size};
    it->second(c, b, Paint(colour));
    return true;
}

}  // namespace assetgen
