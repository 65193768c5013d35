// Logos, the splash title, the tutorial pages and the little hints and badges around them.
#include <algorithm>
#include <cmath>
#include <set>

#include "icons.h"
#include "palette.h"
#include "recipes.h"
#include "text.h"

namespace assetgen {

namespace {

const Rgba kPieceColours[] = {palette::pink(), palette::amber(),  palette::green(),
                              palette::blue(), palette::violet(), palette::orange(),
                              palette::teal()};

// A cluster of blocks in the piece colours, as a little emblem above the lettering.
void emblem(Canvas& c, float cx, float top, float cell) {
    // Cells of an L, a bar and a square, interlocked like a cleared row about to go.
    const int cells[][3] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 2, 1}, {2, 2, 1},
                            {3, 2, 1}, {2, 1, 2}, {3, 1, 2}, {3, 0, 2}, {4, 1, 3},
                            {4, 2, 3}, {5, 2, 4}, {5, 1, 4}, {6, 2, 6}};
    float left = cx - cell * 3.5f;
    for (const auto& cl : cells)
        drawBlockTile(c, left + cell * static_cast<float>(cl[0]),
                      top + cell * static_cast<float>(cl[1]), cell, kPieceColours[cl[2] % 7],
                      cell * 0.04f);
}

void bigWord(Canvas& c, const std::string& text, float size, float cx, float cy, Rgba top,
             Rgba bottom, float maxWidth) {
    float w = 0, h = 0;
    TextStyle ts{fonts::slabBold(), size, Paint(top, bottom, cy - size * 0.4f, cy + size * 0.45f)};
    ts.maxWidth = maxWidth;
    ts.shadowDy = size * 0.07f;
    ts.shadowColour = Rgba{0.05f, 0.02f, 0.0f, 0.7f};
    measureText(ts, c.scale(), text, &w, &h);
    drawText(c, ts, text, cx, cy);
}

// logo: compact=0|1 — the game's name; compact is one line for screen headers.
void logo(Canvas& c, const Entry& e) {
    float w = c.width(), h = c.height();
    if (e.num("compact", 0) != 0) {
        float cell = h * 0.34f;
        for (int i = 0; i < 3; ++i)
            drawBlockTile(c, 8 + cell * static_cast<float>(i % 2), h / 2 - cell + cell * (i / 2),
                          cell, kPieceColours[i], cell * 0.05f);
        bigWord(c, "BLOCK PUZZLE", h * 0.52f, w / 2 + cell, h / 2, palette::amber(),
                palette::orange(), w - cell * 2 - 30);
        return;
    }
    emblem(c, w / 2, h * 0.04f, h * 0.11f);
    bigWord(c, "BLOCK", h * 0.34f, w / 2, h * 0.57f, rgb(255, 214, 102), palette::orange(), w - 20);
    bigWord(c, "PUZZLE", h * 0.19f, w / 2, h * 0.84f, palette::cream(), palette::creamDark(),
            w * 0.7f);
}

// splash: the logo with a tagline, drawn over the game's background while it starts.
void splash(Canvas& c, const Entry& e) {
    float w = c.width(), h = c.height();
    Canvas inner(w, h * 0.8f, c.scale());
    logo(inner, e);
    c.drawCanvas(inner, 0, 0, w, h * 0.8f);
    TextStyle tag{fonts::slabRegular(), h * 0.055f, palette::label()};
    tag.maxWidth = w - 20;
    drawText(c, tag, "Fit the pieces. Clear the lines.", w / 2, h * 0.9f);
}

// banner: text= color= — a ribbon with stars, for the new-best badge.
void banner(Canvas& c, const Entry& e) {
    float w = c.width(), h = c.height();
    Rgba col = e.has("color") ? palette::named(e.arg("color")) : palette::pink();
    float m = 6, bh = h - 2 * m;
    // Ribbon tails first, then the face over them.
    for (int side = 0; side < 2; ++side) {
        float x = side == 0 ? m : w - m - bh * 0.8f;
        std::vector<std::pair<float, float>> tail =
            side == 0 ? std::vector<std::pair<float, float>>{{x, m + bh * 0.25f},
                                                             {x + bh * 0.8f, m + bh * 0.25f},
                                                             {x + bh * 0.8f, m + bh},
                                                             {x, m + bh},
                                                             {x + bh * 0.3f, m + bh * 0.62f}}
                      : std::vector<std::pair<float, float>>{{x, m + bh * 0.25f},
                                                             {x + bh * 0.8f, m + bh * 0.25f},
                                                             {x + bh * 0.5f, m + bh * 0.62f},
                                                             {x + bh * 0.8f, m + bh},
                                                             {x, m + bh}};
        c.fill(polygon(tail), shade(col, 0.7f));
    }
    float fx = m + bh * 0.45f, fw = w - 2 * fx;
    c.shadow(roundRect(fx, m, fw, bh * 0.78f, 14), 0, 3, 6, palette::shadow());
    c.fill(roundRect(fx, m, fw, bh * 0.78f, 14), Paint(shade(col, 1.15f), col, m, m + bh * 0.78f));
    float cy = m + bh * 0.39f;
    drawIcon(c, "star", fx + bh * 0.42f, cy, bh * 0.42f, palette::amber());
    drawIcon(c, "star", fx + fw - bh * 0.42f, cy, bh * 0.42f, palette::amber());
    TextStyle ts{fonts::slabBold(), bh * 0.4f, palette::label()};
    ts.maxWidth = fw - bh * 1.3f;
    ts.shadowDy = 2;
    drawText(c, ts, e.arg("text", "NEW BEST!"), w / 2, cy);
}

// hint: text= — the hand that tells the player to hold a finger down to see the board.
void hint(Canvas& c, const Entry& e) {
    float w = c.width(), h = c.height();
    float s = h * 0.62f;
    drawIcon(c, "hand", w / 2 + 2, h * 0.34f + 2, s, Rgba{0, 0, 0, 0.4f});
    drawIcon(c, "hand", w / 2, h * 0.34f, s, palette::label());
    TextStyle ts{fonts::slabRegular(), h * 0.17f, withAlpha(palette::label(), 0.9f)};
    ts.maxWidth = w - 8;
    ts.shadowDy = 1.5f;
    drawText(c, ts, e.arg("text"), w / 2, h * 0.84f);
}

// The tutorial's boards: 6 x 6 cells, row 0 at the top.
using Cells = std::set<std::pair<int, int>>;
std::function<Rgba(int, int)> cellsIn(const Cells& filled, const Cells& lit, Rgba lit_colour) {
    return [filled, lit, lit_colour](int r, int col) {
        if (lit.count({r, col})) return lit_colour;
        if (filled.count({r, col})) return blockColour();
        return Rgba{0, 0, 0, 0};
    };
}

void caption(Canvas& c, const std::string& text, float cx, float cy, float size, float maxW) {
    TextStyle ts{fonts::slabBold(), size, palette::label()};
    ts.maxWidth = maxW;
    ts.shadowDy = 1.5f;
    ts.lineSpacing = 2;
    drawText(c, ts, text, cx, cy);
}

void pageCard(Canvas& c) {
    float w = c.width(), h = c.height();
    c.shadow(roundRect(6, 6, w - 12, h - 12, 24), 0, 4, 8, palette::shadow());
    c.fill(roundRect(6, 6, w - 12, h - 12, 24), Paint(rgb(82, 46, 22), rgb(60, 32, 13), 0, h));
    c.fill(outline(roundRect(9, 9, w - 18, h - 18, 21), 2), withAlpha(palette::amber(), 0.4f));
}

void plus100(Canvas& c, float cx, float cy, float size) {
    TextStyle ts{fonts::sansBold(), size,
                 Paint(rgb(255, 255, 120), rgb(255, 214, 0), cy - size / 2, cy + size / 2)};
    ts.shadowDy = 2;
    drawText(c, ts, "+100", cx, cy);
}

// instruction: page=1..5 — one page of how to play.
void instruction(Canvas& c, const Entry& e) {
    float w = c.width(), h = c.height();
    int page = static_cast<int>(e.num("page", 1));
    pageCard(c);
    Cells some = {{5, 0}, {5, 1}, {4, 0}, {5, 4}, {5, 5}, {4, 5}, {3, 5}, {2, 2}};
    if (page <= 3) {
        float pitch = 30, bx = (w - pitch * 6) / 2, by = 34;
        if (page == 1) {
            // A smaller board on the left leaves room for the piece on its way in.
            pitch = 26, bx = 26;
            Cells ghost = {{4, 2}, {4, 3}, {3, 2}};
            drawMiniBoard(c, bx, by, 6, pitch, cellsIn(some, {}, {}));
            for (auto [r, col] : ghost)
                c.fill(outline(roundRect(bx + pitch * col + 3, by + pitch * r + 3, pitch - 6,
                                         pitch - 6, 5),
                               2),
                       withAlpha(palette::label(), 0.8f));
            // The piece on its way, lifted by the finger.
            float px = bx + pitch * 7.0f, py = by + pitch * 5.2f;
            c.fill(segment(px, py, bx + pitch * 3.6f, by + pitch * 4.4f, 2.5f),
                   withAlpha(palette::label(), 0.5f));
            drawBlockTile(c, px, py, pitch, palette::green(), 1);
            drawBlockTile(c, px + pitch, py, pitch, palette::green(), 1);
            drawBlockTile(c, px, py - pitch, pitch, palette::green(), 1);
            drawIcon(c, "hand", px + pitch * 1.3f, py + pitch * 1.5f, pitch * 1.7f,
                     palette::label());
            caption(c, "Drag a piece\nonto the board", w / 2, h * 0.86f, 21, w - 40);
        } else if (page == 2) {
            Cells row;
            for (int col = 0; col < 6; ++col) row.insert({3, col});
            drawMiniBoard(c, bx, by, 6, pitch, cellsIn(some, row, palette::green()));
            c.fill(outline(roundRect(bx - 3, by + pitch * 3 - 3, pitch * 6 + 6, pitch + 6, 8), 3),
                   withAlpha(rgb(255, 240, 150), 0.9f));
            caption(c, "Fill a row or a column\nto clear it", w / 2, h * 0.86f, 21, w - 40);
        } else {
            Cells lines;
            for (int i = 0; i < 6; ++i) {
                lines.insert({1, i}), lines.insert({2, i}), lines.insert({4, i});
                lines.insert({i, 1}), lines.insert({i, 4});
            }
            drawMiniBoard(c, bx, by, 6, pitch, cellsIn({}, lines, palette::blue()));
            plus100(c, w / 2, by + pitch * 3, 44);
            caption(c, "Clear 5 lines at once\nfor a bonus", w / 2, h * 0.86f, 21, w - 40);
        }
        return;
    }
    // Pages 4 and 5 stand high on a dark screen: a tall card, the board large on top and the
    // words below it, as pages 1 to 3 read.
    float pitch = 50, bx = (w - pitch * 6) / 2, by = 44;
    if (page == 4) {
        drawMiniBoard(c, bx, by, 6, pitch, cellsIn({}, {}, {}));
        // The last line of a board on its way out: sparks where it was.
        for (int i = 0; i < 7; ++i) {
            float ang = static_cast<float>(i) * 0.8976f + 0.3f;
            float r = pitch * (i % 2 == 0 ? 2.35f : 1.75f);
            drawIcon(c, "star", bx + pitch * 3 + std::cos(ang) * r,
                     by + pitch * 3 + std::sin(ang) * r, i % 2 == 0 ? 30.0f : 20.0f,
                     palette::amber());
        }
        plus100(c, bx + pitch * 3, by + pitch * 3, 64);
        caption(c, "Empty the whole board\nfor another +100 bonus", w / 2, h * 0.79f, 32, w - 50);
    } else {
        Cells full;
        for (int r = 0; r < 6; ++r)
            for (int col = 0; col < 6; ++col)
                if ((r * 7 + col * 3) % 5 != 0) full.insert({r, col});
        drawMiniBoard(c, bx, by, 6, pitch, cellsIn(full, {}, {}));
        // The piece that finds no room, and the cross over the board.
        const float px = w / 2 - pitch * 0.75f, py = by + pitch * 6 + 22;
        for (int i = 0; i < 3; ++i)
            drawBlockTile(c, px + pitch * 0.5f * static_cast<float>(i), py, pitch * 0.5f,
                          palette::pink(), 1);
        c.fill(segment(bx + 40, by + 40, bx + pitch * 6 - 40, by + pitch * 6 - 40, 18),
               withAlpha(palette::red(), 0.92f));
        c.fill(segment(bx + pitch * 6 - 40, by + 40, bx + 40, by + pitch * 6 - 40, 18),
               withAlpha(palette::red(), 0.92f));
        caption(c, "No room for any piece?\nThe game is over.\nBeat your best!", w / 2, h * 0.8f,
                30, w - 50);
    }
}

// instructionbg: the soft backdrop behind the last two tutorial pages.
void instructionBg(Canvas& c, const Entry&) {
    // It lies under a dark veil that lets about a tenth through, so it is drawn bright: a warm
    // glow over a whole board in play, which reads through the veil as a game waiting behind
    // the last two pages.
    float w = c.width(), h = c.height();
    c.fill(roundRect(0, 0, w, h, 30), Paint(rgb(150, 84, 34), rgb(96, 48, 16), 0, h));
    c.shadow(ellipse(w / 2, h * 0.6f, w * 0.35f, h * 0.25f), 0, 0, w * 0.35f,
             withAlpha(palette::amber(), 0.8f));
    const float pitch = w * 0.08f, bx = (w - pitch * 10) / 2, by = h * 0.3f;
    drawMiniBoard(c, bx, by, 10, pitch, [](int r, int col) {
        // A few pieces at rest, in the piece colours, bright enough to show through.
        const int k = (r * 3 + col * 7) % 11;
        return k < 4 && r > 3 ? kPieceColours[(r + col) % 7] : Rgba{0, 0, 0, 0};
    });
}

// appicon: the desktop window's icon, four blocks of the piece colours on the dark backdrop.
void appIcon(Canvas& c, const Entry&) {
    const float w = c.width(), h = c.height();
    c.fill(roundRect(0, 0, w, h, w * 0.18f),
           Paint(palette::backgroundLight(), palette::background(), 0, h));
    const float cell = w * 0.36f, left = (w - 2 * cell) / 2, top = (h - 2 * cell) / 2;
    for (int i = 0; i < 4; ++i)
        drawBlockTile(c, left + cell * static_cast<float>(i % 2),
                      top + cell * static_cast<float>(i / 2), cell, kPieceColours[i], cell * 0.06f);
}

}  // namespace

void addScreenRecipes(RecipeTable& t) {
    t["appicon"] = appIcon;
    t["logo"] = logo;
    t["splash"] = splash;
    t["banner"] = banner;
    t["hint"] = hint;
    t["instruction"] = instruction;
    t["instructionbg"] = instructionBg;
}

}  // namespace assetgen
