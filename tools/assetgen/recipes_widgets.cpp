// Buttons, plates, tabs, dots and lettering: the generic recipes that later screens reuse by
// adding manifest lines only.
#include <algorithm>
#include <cmath>

#include "icons.h"
#include "palette.h"
#include "recipes.h"
#include "text.h"

namespace assetgen {

namespace {

std::string fontNamed(const std::string& name) {
    if (name == "sans") return fonts::sansBold();
    if (name == "slab-regular") return fonts::slabRegular();
    return fonts::slabBold();
}

Rgba colourArg(const Entry& e, const std::string& key, Rgba fallback) {
    return e.has(key) ? palette::named(e.arg(key)) : fallback;
}

// button: color= text= icon= pressed=0|1 radius= margin= textsize= ink=color
// A raised face with a label and/or a pictogram centred on it.
void button(Canvas& c, const Entry& e) {
    float m = e.num("margin", 6);
    float x = m, y = m, w = c.width() - 2 * m, h = c.height() - 2 * m;
    float lip = e.num("lip", std::clamp(h * 0.07f, 3.0f, 7.0f));
    float faceH = h - lip;
    Rgba base = colourArg(e, "color", palette::amber());
    bool pressed = e.num("pressed", 0) != 0;
    float cy = drawButtonFace(c, x, y, w, h, e.num("radius", faceH * 0.3f), base, pressed, lip);
    Rgba ink = colourArg(e, "ink", palette::label());
    std::string text = e.arg("text"), icon = e.arg("icon");
    float iconSize = e.num("iconsize", faceH * (text.empty() ? 0.56f : 0.5f));
    TextStyle ts{fontNamed(e.arg("font", "slab")), e.num("textsize", faceH * 0.36f), ink};
    ts.shadowDy = 1.5f;
    ts.shadowColour = withAlpha(shade(base, 0.4f), 0.6f);
    if (e.arg("layout") == "stack" && !icon.empty() && !text.empty()) {
        // Small square buttons: the pictogram above, the word below.
        float is = e.num("iconsize", faceH * 0.44f);
        drawIcon(c, icon, x + w / 2, cy - faceH * 0.14f + 1.5f, is,
                 withAlpha(shade(base, 0.4f), 0.5f));
        drawIcon(c, icon, x + w / 2, cy - faceH * 0.14f, is, ink);
        ts.size = e.num("textsize", faceH * 0.24f);
        ts.maxWidth = w - faceH * 0.3f;
        drawText(c, ts, text, x + w / 2, cy + faceH * 0.27f);
        return;
    }
    float gap = icon.empty() || text.empty() ? 0.0f : faceH * 0.14f;
    float pad = faceH * 0.22f;
    ts.maxWidth = w - 2 * pad - (icon.empty() ? 0.0f : iconSize + gap);
    float tw = 0, th = 0;
    if (!text.empty()) measureText(ts, c.scale(), text, &tw, &th);
    float total = (icon.empty() ? 0.0f : iconSize) + gap + tw;
    float left = x + (w - total) / 2;
    if (!icon.empty()) {
        // The pictogram gets a shadow like the label's.
        drawIcon(c, icon, left + iconSize / 2, cy + 1.5f, iconSize,
                 withAlpha(shade(base, 0.4f), 0.5f));
        drawIcon(c, icon, left + iconSize / 2, cy, iconSize, ink);
    }
    if (!text.empty()) drawText(c, ts, text, left + total - tw / 2, cy, 0.5f, 0.5f);
}

// plate: color= radius= icon= iconcolor= — a flat rounded plate with a soft shadow, and an
// optional pictogram at its left end (the label is drawn over it by the screen).
void plate(Canvas& c, const Entry& e) {
    float m = e.num("margin", 6);
    float w = c.width() - 2 * m, h = c.height() - 2 * m;
    Rgba base = colourArg(e, "color", palette::cream());
    drawButtonFace(c, m, m, w, h, e.num("radius", h / 2), base, false, e.num("lip", 4));
    if (e.has("icon"))
        drawIcon(c, e.arg("icon"), m + h * 0.55f, m + (h - 4) / 2, h * 0.5f,
                 colourArg(e, "iconcolor", palette::orange()));
}

// lettering: text= size= font= color= plate=color — big words with a soft shadow, optionally
// on a rounded plate.
void lettering(Canvas& c, const Entry& e) {
    float w = c.width(), h = c.height();
    float m = 6;
    if (e.has("plate")) {
        Rgba p = palette::named(e.arg("plate"));
        c.shadow(roundRect(m, m, w - 2 * m, h - 2 * m, (h - 2 * m) / 2), 0, 3, 6,
                 palette::shadow());
        c.fill(roundRect(m, m, w - 2 * m, h - 2 * m, (h - 2 * m) / 2),
               Paint(shade(p, 1.1f), shade(p, 0.9f), m, h - m));
    }
    Rgba ink = colourArg(e, "color", palette::label());
    float size = e.num("textsize", h * 0.55f);
    TextStyle ts{fontNamed(e.arg("font", "slab")), size,
                 Paint(shade(ink, 1.15f), shade(ink, 0.88f), h * 0.2f, h * 0.8f)};
    ts.shadowDy = std::max(2.0f, size * 0.06f);
    ts.shadowColour = Rgba{0.08f, 0.03f, 0.0f, 0.6f};
    ts.maxWidth = w - (e.has("plate") ? h * 0.7f : 16.0f);
    drawText(c, ts, e.arg("text"), w / 2, h / 2 - ts.shadowDy / 2);
}

// tab: side=left|center|right selected=0|1 — one segment of the chart's tab bar.
void tab(Canvas& c, const Entry& e) {
    float w = c.width(), h = c.height();
    float r = std::min(h * 0.35f, 14.0f);
    std::string side = e.arg("side", "center");
    // Round only the outer corners: the square side is pushed beyond the canvas and clipped.
    float x0 = side == "right" ? -r - 2 : 1.0f, x1 = side == "left" ? w + r + 2 : w - 1.0f;
    if (side == "center") x0 = -r - 2, x1 = w + r + 2;
    Shape body = intersect(roundRect(x0, 1, x1 - x0, h - 2, r), roundRect(0, 0, w, h, 0));
    bool selected = e.num("selected", 0) != 0;
    if (selected) {
        c.fill(body, Paint(shade(palette::amber(), 1.08f), palette::orange(), 0, h));
    } else {
        c.fill(body, withAlpha(palette::backgroundLight(), 0.9f));
        c.fill(intersect(outline(roundRect(x0 + 1, 2, x1 - x0 - 2, h - 4, r - 1), 2.0f),
                         roundRect(0, 0, w, h, 0)),
               withAlpha(palette::amber(), 0.75f));
    }
}

// frame: color= radius= fill=alpha — a rounded outline with a faint inside, for nine-slicing.
void frame(Canvas& c, const Entry& e) {
    float w = c.width(), h = c.height(), r = e.num("radius", 12);
    Rgba col = colourArg(e, "color", palette::amber());
    c.fill(roundRect(1, 1, w - 2, h - 2, r), withAlpha(col, e.num("fill", 0.12f)));
    c.fill(outline(roundRect(2, 2, w - 4, h - 4, r - 1), e.num("line", 2.5f)), col);
}

// bar: color= — a filled rounded bar for nine-slicing (progress bar backgrounds, columns).
void bar(Canvas& c, const Entry& e) {
    float w = c.width(), h = c.height(), r = e.num("radius", std::min(w, h) * 0.3f);
    Rgba col = colourArg(e, "color", palette::amber());
    c.fill(roundRect(0.5f, 0.5f, w - 1, h - 1, r),
           Paint(shade(col, 1.12f), shade(col, 0.9f), 0, h));
}

// dot: on=0|1 — a page indicator dot (also the light field behind text boxes).
void dot(Canvas& c, const Entry& e) {
    float w = c.width(), h = c.height(), r = std::min(w, h) / 2 - 1;
    if (e.num("on", 0) != 0) {
        c.fill(circle(w / 2, h / 2, r), palette::cream());
        c.fill(ring(w / 2, h / 2, r - 1.2f, 2.4f), palette::amber());
    } else {
        c.fill(circle(w / 2, h / 2, r * 0.8f), withAlpha(rgb(150, 120, 96), 0.75f));
    }
}

// icon: name= color= disc=color — a pictogram alone, optionally on a disc.
void iconOnly(Canvas& c, const Entry& e) {
    float w = c.width(), h = c.height(), s = std::min(w, h);
    if (e.has("disc")) {
        Rgba d = palette::named(e.arg("disc"));
        c.shadow(circle(w / 2, h / 2, s / 2 - 4), 0, 2, 4, palette::shadow());
        c.fill(circle(w / 2, h / 2, s / 2 - 4), Paint(shade(d, 1.1f), d, 0, h));
    }
    drawIcon(c, e.arg("name"), w / 2, h / 2, s * e.num("scale", 0.8f),
             colourArg(e, "color", palette::label()));
}

}  // namespace

void addWidgetRecipes(RecipeTable& t) {
    t["button"] = button;
    t["plate"] = plate;
    t["lettering"] = lettering;
    t["tab"] = tab;
    t["frame"] = frame;
    t["bar"] = bar;
    t["dot"] = dot;
    t["icon"] = iconOnly;
}

}  // namespace assetgen
