// The game screen's pieces: the block, the board picture, the score board, the tray slots, the
// backgrounds and the strip behind the banner.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "icons.h"
#include "palette.h"
#include "recipes.h"
#include "text.h"

namespace assetgen {

namespace {

// A fixed little generator so that scattered decorations come out the same on every run.
struct Lcg {
    uint32_t s;
    float next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 16777216.0f;
    }
};

Shape rotatedSquare(float cx, float cy, float side, float radius, float angle) {
    Shape base = roundRect(-side / 2, -side / 2, side, side, radius);
    float ca = std::cos(angle), sa = std::sin(angle), ext = side * 0.75f;
    return {[f = base.sd, cx, cy, ca, sa](float x, float y) {
                float dx = x - cx, dy = y - cy;
                return f(dx * ca + dy * sa, -dx * sa + dy * ca);
            },
            cx - ext, cy - ext, cx + ext, cy + ext};
}

// block: the one cell picture; inset= leaves a thin gap between neighbouring cells. neutral=1
// draws it light grey, for the screen to tint in a piece's colour.
void block(Canvas& c, const Entry& e) {
    const Rgba base = e.num("neutral", 0) != 0 ? rgb(220, 220, 220) : blockColour();
    drawBlockTile(c, 0, 0, c.width(), base, e.num("inset", 1.5f));
}

// board: cells= pitch= left= bottom= — the framed grid behind the board's cells. `left` and
// `bottom` are where cell (0, 0) starts inside the picture, so the screen's cells land on it.
void board(Canvas& c, const Entry& e) {
    int n = static_cast<int>(e.num("cells", 10));
    float pitch = e.num("pitch", 57.75f), left = e.num("left", 17), bottom = e.num("bottom", 10.5f);
    float side = pitch * static_cast<float>(n);
    float top = c.height() - bottom - side;
    float pad = e.num("pad", 10.5f);
    Shape frameShape = roundRect(left - pad, top - pad, side + 2 * pad, side + 2 * pad, 18);
    c.fill(frameShape, Paint(rgb(70, 38, 16), rgb(56, 29, 11), top, top + side));
    c.fill(outline(
               roundRect(left - pad + 2, top - pad + 2, side + 2 * pad - 4, side + 2 * pad - 4, 16),
               2.0f),
           withAlpha(palette::amber(), 0.35f));
    c.innerGlow(frameShape, 10, Rgba{0, 0, 0, 0.25f});
    for (int r = 0; r < n; ++r)
        for (int col = 0; col < n; ++col) {
            float x = left + pitch * static_cast<float>(col) + 1.5f;
            float y = top + pitch * static_cast<float>(r) + 1.5f;
            Shape cell = roundRect(x, y, pitch - 3, pitch - 3, 8);
            c.fill(cell, Rgba{0.09f, 0.04f, 0.01f, 0.55f});
            c.fill(cell, withAlpha(palette::board(), 0.07f));
            c.fill(outline(roundRect(x + 0.75f, y + 0.75f, pitch - 4.5f, pitch - 4.5f, 7.5f), 1.0f),
                   withAlpha(palette::board(), 0.08f));
        }
}

// scoreboard: best= current= (heights of the two number rows, y up, as the screen places them)
// A light card with the captions; the screen writes the numbers centred on its middle.
void scoreboard(Canvas& c, const Entry& e) {
    float w = c.width(), h = c.height();
    float m = 6;
    drawCard(c, m, m, w - 2 * m, h - 2 * m, 26, palette::cream());
    float best = h - e.num("best", 115), current = h - e.num("current", 63);
    float mid = (best + current) / 2;
    c.fill(segment(40, mid, w - 40, mid, 1.5f), withAlpha(palette::creamDark(), 0.9f));
    TextStyle cap{fonts::slabBold(), 17, palette::inkSoft()};
    drawIcon(c, "trophy", 44, best, 28, palette::orange());
    drawText(c, cap, "BEST", 66, best, 0.0f, 0.5f);
    drawIcon(c, "star", 44, current, 26, palette::amber());
    drawText(c, cap, "SCORE", 66, current, 0.0f, 0.5f);
    // Mirrored accents on the right keep the centred numbers balanced.
    for (int i = 0; i < 3; ++i) {
        float x = w - 44 - 12 * static_cast<float>(i);
        c.fill(roundRect(x - 4, mid - 4, 8, 8, 2), withAlpha(palette::orange(), 0.35f + 0.2f * i));
    }
}

// slot: a faint rounded well that each tray piece sits on.
void slot(Canvas& c, const Entry&) {
    float w = c.width(), h = c.height();
    Shape s = roundRect(2, 2, w - 4, h - 4, 24);
    c.fill(s, Rgba{0.06f, 0.02f, 0.0f, 0.35f});
    c.fill(outline(roundRect(3, 3, w - 6, h - 6, 23), 2.0f), withAlpha(palette::board(), 0.1f));
    c.innerGlow(s, 12, Rgba{0, 0, 0, 0.25f});
}

// background: blocks=N colourful=0|1 seed= glow= — the warm dark backdrop of every screen.
void background(Canvas& c, const Entry& e) {
    float w = c.width(), h = c.height();
    c.clear(Paint(rgb(46, 22, 7), rgb(24, 10, 2), 0, h));
    // The glow: a wide soft shadow used as light.
    c.shadow(ellipse(w / 2, h * e.num("glowy", 0.42f), w * 0.25f, h * 0.16f), 0, 0, w * 0.55f,
             withAlpha(rgb(120, 62, 20), e.num("glow", 0.45f)));
    Lcg rng{static_cast<uint32_t>(e.num("seed", 7))};
    int count = static_cast<int>(e.num("blocks", 18));
    bool colourful = e.num("colourful", 0) != 0;
    const Rgba colours[] = {palette::violet(), palette::amber(), palette::orange(),
                            palette::pink(),   palette::red(),   palette::green(),
                            palette::blue(),   palette::teal()};
    for (int i = 0; i < count; ++i) {
        float x = rng.next() * w, y = rng.next() * h, side = 24 + rng.next() * 60;
        float ang = (rng.next() - 0.5f) * 0.9f;
        Rgba col = colourful ? colours[static_cast<int>(rng.next() * 8) % 8] : palette::amber();
        float alpha = colourful ? 0.10f + rng.next() * 0.10f : 0.03f + rng.next() * 0.03f;
        c.fill(rotatedSquare(x, y, side, side * 0.2f, ang), withAlpha(col, alpha));
    }
}

// adstrip: the dark band drawn behind the banner, with a light edge along its top. Rows below
// the edge are all alike, so the band stretches cleanly from any slice of it.
void adstrip(Canvas& c, const Entry&) {
    float w = c.width(), h = c.height();
    c.fill(roundRect(0, 0, w, h, 0), Paint(rgb(40, 19, 5), rgb(30, 14, 3), 0, 8));
    c.fill(roundRect(0, 0, w, 2.5f, 0), withAlpha(palette::amber(), 0.85f));
    c.fill(roundRect(0, 2.5f, w, 2, 0), Rgba{0, 0, 0, 0.35f});
}

}  // namespace

// pointer — the hand of the first game's hint: light with a dark rim, so that it reads on the
// light board and on the dark tray alike; its fingertip is at x 0.5, y 0.12 of the picture.
void pointer(Canvas& c, const Entry&) {
    float w = c.width(), h = c.height();
    float s = std::min(w, h) * 0.84f;
    // The icon's fingertip lies at (0.45, 0.16) of its box.
    float cx = w * 0.5f + s * 0.05f;
    float cy = h * 0.12f + s * 0.34f;
    drawIcon(c, "hand", cx + s * 0.03f, cy + s * 0.04f, s, Rgba{0, 0, 0, 0.35f});
    float rim = s * 0.028f;
    for (int k = 0; k < 8; ++k) {
        float a = static_cast<float>(k) * 0.25f * 3.14159265f;
        drawIcon(c, "hand", cx + rim * std::cos(a), cy + rim * std::sin(a), s, palette::ink());
    }
    drawIcon(c, "hand", cx, cy, s, palette::cream());
}

void addGameRecipes(RecipeTable& t) {
    t["pointer"] = pointer;
    t["block"] = block;
    t["board"] = board;
    t["scoreboard"] = scoreboard;
    t["slot"] = slot;
    t["background"] = background;
    t["adstrip"] = adstrip;
}

}  // namespace assetgen
