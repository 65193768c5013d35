// Cards and boards: the game-over score cards, the new-best card, the rate popup's boards, the
// level badge and the level popup's speech bubble.
#include <cmath>

#include "icons.h"
#include "palette.h"
#include "recipes.h"
#include "text.h"

namespace assetgen {

namespace {

TextStyle captionStyle(float size, Rgba colour) {
    TextStyle ts{fonts::slabBold(), size, colour};
    return ts;
}

// scorecard: variant=1..4 scorex= scorey= bestx= besty= (fractions of the card, y up, where the
// screen puts its two numbers). The card carries the captions and decoration around them.
void scorecard(Canvas& c, const Entry& e) {
    float w = c.width(), h = c.height(), m = 6;
    int variant = static_cast<int>(e.num("variant", 1));
    float sx = e.num("scorex", 0.5f) * w, sy = h - e.num("scorey", 0.43f) * h;
    float bx = e.num("bestx", 0.6f) * w, by = h - e.num("besty", 0.16f) * h;
    const Rgba accents[] = {palette::orange(), palette::blue(), palette::green(), palette::pink()};
    Rgba accent = accents[(variant - 1) % 4];
    drawCard(c, m, m, w - 2 * m, h - 2 * m, 28, palette::cream());
    Rgba soft = palette::inkSoft();
    // The header band: taller on the card whose number sits low.
    float bandH = variant == 3 ? h * 0.34f : h * 0.2f;
    c.fill(
        intersect(roundRect(m, m, w - 2 * m, h - 2 * m, 28), roundRect(m, m, w - 2 * m, bandH, 0)),
        Paint(shade(accent, 1.1f), accent, m, bandH));
    TextStyle head = captionStyle(bandH * (variant == 3 ? 0.32f : 0.5f), palette::label());
    head.shadowDy = 1.5f;
    if (variant == 3) {
        for (int i = 0; i < 3; ++i)
            drawIcon(c, "star", w / 2 + (static_cast<float>(i) - 1) * bandH * 0.5f,
                     m + bandH * 0.36f - (i == 1 ? 4.0f : 0.0f), bandH * 0.4f, palette::amber());
        drawText(c, head, "YOUR SCORE", w / 2, m + bandH * 0.76f);
    } else {
        drawText(c, head, "YOUR SCORE", variant == 4 ? sx : w / 2, m + bandH * 0.52f);
    }
    if (variant == 4) {
        // The left third holds a trophy; the numbers sit right of it.
        drawIcon(c, "trophy", w * 0.22f, h * 0.56f, h * 0.46f, palette::amber());
    }
    // A divider between the score and the best score.
    float divY = (sy + by) / 2 + h * 0.04f;
    float dx0 = variant == 4 ? w * 0.44f : w * 0.14f;
    c.fill(segment(dx0, divY, w - w * 0.14f, divY, 1.5f), withAlpha(palette::creamDark(), 1.0f));
    TextStyle best = captionStyle(std::min(h * 0.1f, 22.0f), soft);
    float tw = 0, th = 0;
    measureText(best, c.scale(), "BEST", &tw, &th);
    drawText(c, best, "BEST", bx - 10, by, 1.0f, 0.5f);
    drawIcon(c, "trophy", bx - 20 - tw - th * 0.5f, by, th * 0.95f, palette::orange());
}

// newbest: the card of a game that beat the best score; the screen adds the score at
// (0.5, 0.45).
void newbest(Canvas& c, const Entry&) {
    float w = c.width(), h = c.height(), m = 6;
    drawCard(c, m, h * 0.12f, w - 2 * m, h * 0.88f - m, 30, palette::cream());
    c.shadow(circle(w / 2, h * 0.5f, h * 0.26f), 0, 0, h * 0.2f,
             withAlpha(palette::amber(), 0.35f));
    // The ribbon across the top edge.
    float rh = h * 0.24f, rx = w * 0.1f, rw = w * 0.8f;
    c.fill(polygon({{rx - 20, h * 0.06f + rh * 0.3f},
                    {rx + 10, h * 0.06f + rh * 0.3f},
                    {rx + 10, h * 0.06f + rh * 1.15f},
                    {rx - 20, h * 0.06f + rh * 1.15f},
                    {rx - 8, h * 0.06f + rh * 0.72f}}),
           shade(palette::pink(), 0.7f));
    c.fill(polygon({{rx + rw + 20, h * 0.06f + rh * 0.3f},
                    {rx + rw - 10, h * 0.06f + rh * 0.3f},
                    {rx + rw - 10, h * 0.06f + rh * 1.15f},
                    {rx + rw + 20, h * 0.06f + rh * 1.15f},
                    {rx + rw + 8, h * 0.06f + rh * 0.72f}}),
           shade(palette::pink(), 0.7f));
    c.shadow(roundRect(rx, h * 0.04f, rw, rh, 14), 0, 3, 6, palette::shadow());
    c.fill(roundRect(rx, h * 0.04f, rw, rh, 14),
           Paint(shade(palette::pink(), 1.15f), palette::pink(), h * 0.04f, h * 0.04f + rh));
    TextStyle ts{fonts::slabBold(), rh * 0.46f, palette::label()};
    ts.shadowDy = 2;
    ts.maxWidth = rw - rh * 1.2f;
    drawText(c, ts, "NEW BEST SCORE!", w / 2, h * 0.04f + rh / 2);
    drawIcon(c, "star", rx + rh * 0.42f, h * 0.04f + rh / 2, rh * 0.5f, palette::amber());
    drawIcon(c, "star", rx + rw - rh * 0.42f, h * 0.04f + rh / 2, rh * 0.5f, palette::amber());
    drawIcon(c, "trophy", w * 0.13f, h * 0.6f, h * 0.2f, withAlpha(palette::orange(), 0.8f));
    drawIcon(c, "trophy", w * 0.87f, h * 0.6f, h * 0.2f, withAlpha(palette::orange(), 0.8f));
    TextStyle foot{fonts::slabRegular(), h * 0.07f, palette::inkSoft()};
    drawText(c, foot, "Well played!", w / 2, h * 0.86f);
}

// rateboard: heart=0|1 — the rate popup's board; the heart marks its first question.
void rateboard(Canvas& c, const Entry& e) {
    float w = c.width(), h = c.height(), m = 6;
    drawCard(c, m, m, w - 2 * m, h - 2 * m, 30, palette::cream());
    c.fill(intersect(roundRect(m, m, w - 2 * m, h - 2 * m, 30), roundRect(m, m, w - 2 * m, 14, 0)),
           palette::orange());
    if (e.num("heart", 0) != 0) {
        drawIcon(c, "heart", w / 2, h * 0.25f + 2, h * 0.3f, Rgba{0, 0, 0, 0.15f});
        drawIcon(c, "heart", w / 2, h * 0.25f, h * 0.3f, palette::pink());
        TextStyle ts{fonts::slabRegular(), h * 0.065f, palette::inkSoft()};
        drawText(c, ts, "Do you enjoy playing?", w / 2, h * 0.76f);
    }
}

// badge: the level badge; the screen writes the level number at (0.485, 0.575) of it.
void badge(Canvas& c, const Entry&) {
    float w = c.width(), h = c.height();
    float cx = w * 0.485f, cy = h * 0.425f, r = std::min(w, h) * 0.36f;
    // Ribbon tails below the medal.
    c.fill(polygon({{cx - r * 0.7f, cy + r * 0.4f},
                    {cx - r * 0.1f, cy + r * 0.6f},
                    {cx - r * 0.35f, h - 3},
                    {cx - r * 0.6f, h - r * 0.3f},
                    {cx - r * 0.95f, h - r * 0.25f}}),
           shade(palette::red(), 0.9f));
    c.fill(polygon({{cx + r * 0.7f, cy + r * 0.4f},
                    {cx + r * 0.1f, cy + r * 0.6f},
                    {cx + r * 0.35f, h - 3},
                    {cx + r * 0.6f, h - r * 0.3f},
                    {cx + r * 0.95f, h - r * 0.25f}}),
           shade(palette::red(), 0.9f));
    c.shadow(star(cx, cy, r * 1.2f, r * 1.0f, 12), 0, 2, 4, palette::shadow());
    c.fill(star(cx, cy, r * 1.2f, r * 1.0f, 12),
           Paint(shade(palette::amber(), 1.1f), palette::orange(), cy - r, cy + r));
    c.fill(circle(cx, cy, r * 0.78f),
           Paint(palette::orange(), shade(palette::orange(), 0.8f), cy - r, cy + r));
    c.fill(ring(cx, cy, r * 0.78f, 2.5f), withAlpha(palette::cream(), 0.85f));
}

// bubble: the level popup's speech bubble: a dark panel with a tail at the bottom middle.
void bubble(Canvas& c, const Entry&) {
    float w = c.width(), h = c.height(), m = 6;
    float tail = h * 0.12f, bodyH = h - tail - m;
    Shape body = unite(
        roundRect(m, m, w - 2 * m, bodyH, 22),
        polygon({{w / 2 - tail, m + bodyH - 2}, {w / 2 + tail, m + bodyH - 2}, {w / 2, h - 2}}));
    c.shadow(body, 0, 3, 6, palette::shadow());
    c.fill(body, Paint(rgb(92, 52, 24), rgb(66, 35, 14), m, h));
    c.fill(outline(roundRect(m + 3, m + 3, w - 2 * m - 6, bodyH - 6, 19), 2),
           withAlpha(palette::amber(), 0.6f));
}

// ratingstar: filled=0|1 — one star of the rating row, lit or waiting to be chosen.
void ratingStar(Canvas& c, const Entry& e) {
    float w = c.width(), h = c.height(), r = std::min(w, h) / 2 - 3;
    Shape s = star(w / 2, h / 2 + r * 0.06f, r, r * 0.45f);
    if (e.num("filled", 0) != 0) {
        c.shadow(s, 0, 2, 3, palette::shadow());
        c.fill(s, Paint(rgb(255, 214, 90), palette::orange(), 0, h));
    } else {
        c.fill(s, withAlpha(palette::creamDark(), 0.8f));
        c.fill(outline(s, 2.5f), palette::inkSoft());
    }
}

}  // namespace

void addCardRecipes(RecipeTable& t) {
    t["ratingstar"] = ratingStar;
    t["scorecard"] = scorecard;
    t["newbest"] = newbest;
    t["rateboard"] = rateboard;
    t["badge"] = badge;
    t["bubble"] = bubble;
}

}  // namespace assetgen
