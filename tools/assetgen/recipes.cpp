// The recipe table and the drawing pieces shared between recipe groups.
#include "recipes.h"

#include "palette.h"

namespace assetgen {

// Built once on the first call and constant afterwards. The game and card groups assign by name,
// so a recipe added under a name already taken replaces the earlier one.
const RecipeTable& recipes() {
    static const RecipeTable table = [] {
        RecipeTable t;
        addWidgetRecipes(t);
        addGameRecipes(t);
        addScreenRecipes(t);
        addCardRecipes(t);
        return t;
    }();
    return table;
}

// Paints back to front: shadow, dark edge, face, rim. With h 60 and lip 5 the face is 55 high.
// Released, it starts at y with its centre at y + 27.5; pressed, it drops by 4, leaving 1 unit of
// edge and a centre of y + 31.5. Lettering placed at the returned value therefore moves with the
// face.
float drawButtonFace(Canvas& c, float x, float y, float w, float h, float radius, Rgba base,
                     bool pressed, float lip) {
    float faceH = h - lip;
    float dy = pressed ? lip * 0.8f : 0.0f;
    c.shadow(roundRect(x, y + lip, w, faceH, radius), 0, pressed ? 1.5f : 3.0f,
             pressed ? 3.0f : 6.0f, palette::shadow());
    c.fill(roundRect(x, y + lip, w, faceH, radius), shade(base, 0.62f));
    Rgba face = pressed ? shade(base, 0.86f) : base;
    c.fill(roundRect(x, y + dy, w, faceH, radius),
           Paint(shade(face, 1.14f), face, y + dy, y + dy + faceH));
    // A thin light rim along the top keeps the flat face from looking cut out.
    c.fill(intersect(outline(roundRect(x + 1, y + dy + 1, w - 2, faceH - 2, radius - 1), 1.5f),
                     roundRect(x, y + dy, w, faceH * 0.5f, 0)),
           withAlpha(Rgba{1, 1, 1, 1}, pressed ? 0.12f : 0.22f));
    return y + dy + faceH / 2;
}

Rgba blockColour() {
    return palette::amber();
}

void drawBlockTile(Canvas& c, float x, float y, float size, Rgba base, float inset) {
    float s = size - 2 * inset, x0 = x + inset, y0 = y + inset;
    float r = s * 0.16f;
    c.fill(roundRect(x0, y0, s, s, r), shade(base, 0.72f));
    // Covers only the top 92% of the darker square, so a strip along the bottom shows as the
    // tile's edge: 4 units when s is 50.
    c.fill(roundRect(x0, y0, s, s * 0.92f, r), Paint(shade(base, 1.18f), base, y0, y0 + s));
    c.fill(roundRect(x0 + s * 0.14f, y0 + s * 0.1f, s * 0.72f, s * 0.16f, s * 0.08f),
           Rgba{1, 1, 1, 0.28f});
}

// The frame reaches 0.3 pitch beyond the cells on every side, so the caller must leave room: 5
// cells of pitch 20 make a 100-unit grid in a 112-unit frame, with the shadow falling further out.
void drawMiniBoard(Canvas& c, float x, float y, int n, float pitch,
                   const std::function<Rgba(int, int)>& filled) {
    float side = pitch * static_cast<float>(n);
    float m = pitch * 0.3f;
    c.shadow(roundRect(x - m, y - m, side + 2 * m, side + 2 * m, pitch * 0.4f), 0, 2, 5,
             palette::shadow());
    c.fill(roundRect(x - m, y - m, side + 2 * m, side + 2 * m, pitch * 0.4f),
           palette::backgroundLight());
    for (int r = 0; r < n; ++r)
        for (int col = 0; col < n; ++col) {
            float cx = x + pitch * static_cast<float>(col), cy = y + pitch * static_cast<float>(r);
            Rgba f = filled(r, col);
            if (f.a > 0)
                drawBlockTile(c, cx, cy, pitch, f, pitch * 0.03f);
            else
                c.fill(roundRect(cx + pitch * 0.05f, cy + pitch * 0.05f, pitch * 0.9f, pitch * 0.9f,
                                 pitch * 0.14f),
                       withAlpha(palette::board(), 0.09f));
        }
}

void drawCard(Canvas& c, float x, float y, float w, float h, float radius, Rgba fill) {
    c.shadow(roundRect(x, y, w, h, radius), 0, 4, 8, palette::shadow());
    c.fill(roundRect(x, y, w, h, radius), Paint(shade(fill, 1.04f), shade(fill, 0.94f), y, y + h));
    // The rim line is inset by 4 on each side, so w and h must exceed 8.
    c.fill(outline(roundRect(x + 4, y + 4, w - 8, h - 8, radius - 3), 1.5f),
           withAlpha(palette::creamDark(), 0.9f));
}

}  // namespace assetgen
