/*
 * Splits text into coloured pieces, one for each run on each line, and draws every piece as a
 * textured quad. Changes of text, alignment or spacing go through layout, which rebuilds pieces_
 * and the content size; draw only reads them. Fonts are measured and rendered in pixels and
 * divided by the content scale factor, so layout and draw must use the same pixel size. usesRuns_
 * tells whether the runs or the plain text count.
 */
#include "engine/label.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "renderer.h"
#include "sdl/fonts.h"

namespace engine {

namespace {
int pixelSizeFor(float fontSize) {
    // Size 12 at scale 1.5 gives 18 pixels; a tiny size is held at 1 instead of rounding to 0.
    return std::max(1, static_cast<int>(std::lround(fontSize * director().contentScaleFactor())));
}
}  // namespace

Label::Label(const std::string& fontFile, float fontSize, const std::string& text)
    : fontFile_(fontFile), fontSize_(fontSize), text_(text) {
    setAnchorPoint({0.5f, 0.5f});
    layout();
}

std::shared_ptr<Label> Label::make(const std::string& fontFile, float fontSize,
                                   const std::string& text) {
    return std::make_shared<Label>(fontFile, fontSize, text);
}

void Label::setString(const std::string& text) {
    // Equal text still goes on when runs are in use, because their separate colours have to be
    // dropped.
    if (text == text_ && !usesRuns_) return;
    text_ = text;
    usesRuns_ = false;
    runs_.clear();
    layout();
}

void Label::setRuns(std::vector<TextRun> runs) {
    runs_ = std::move(runs);
    usesRuns_ = true;
    text_.clear();
    for (const auto& r : runs_) text_ += r.text;
    layout();
}

void Label::setTextColor(Color4 color) {
    textColor_ = color;
    // Colour does not change the measures, so the pieces are recoloured in place. With runs the
    // colour is only stored, for the next plain text.
    if (!usesRuns_)
        for (auto& p : pieces_) p.color = color;
}

void Label::setAlignment(TextAlign align) {
    align_ = align;
    layout();
}

void Label::setLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    layout();
}

bool Label::hasFont() const {
    return sdl::fontMetrics(fontFile_, pixelSizeFor(fontSize_)).ok;
}

void Label::layout() {
    pieces_.clear();
    int px = pixelSizeFor(fontSize_);
    float cs = director().contentScaleFactor();
    sdl::FontMetrics fm = sdl::fontMetrics(fontFile_, px);
    // Without the font the label has no pieces and no size, so it draws nothing.
    if (!fm.ok) {
        setContentSize({});
        return;
    }
    // Split the runs into lines of runs.
    std::vector<TextRun> runs =
        usesRuns_ ? runs_ : std::vector<TextRun>{TextRun{text_, textColor_}};
    struct Line {
        std::vector<Piece> parts;
        float width = 0;
    };
    // There is always a line to append to. A new run carries on the current line; only a newline
    // opens another.
    std::vector<Line> lines(1);
    for (const TextRun& r : runs) {
        std::size_t start = 0;
        while (true) {
            std::size_t nl = r.text.find('\n', start);
            std::string part = r.text.substr(start, nl == std::string::npos ? nl : nl - start);
            // An empty part makes no piece, but its line still counts in the height, so two
            // newlines in a row leave a blank line.
            if (!part.empty()) {
                Piece p;
                p.text = part;
                p.color = r.color;
                p.size = {static_cast<float>(sdl::textWidth(fontFile_, px, part)) / cs,
                          static_cast<float>(fm.height) / cs};
                p.origin.x = lines.back().width;
                lines.back().width += p.size.width;
                lines.back().parts.push_back(p);
            }
            if (nl == std::string::npos) break;
            lines.emplace_back();
            start = nl + 1;
        }
    }
    float lineHeight = static_cast<float>(fm.lineSkip) / cs;
    float maxWidth = 0;
    for (const Line& l : lines) maxWidth = std::max(maxWidth, l.width);
    auto n = static_cast<float>(lines.size());
    // n lines have n - 1 gaps: 3 lines of 20 with spacing 4 are 68 high. A large negative spacing
    // stops at 0.
    float height = std::max(0.0f, n * lineHeight + (n - 1) * lineSpacing_);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float shift = 0;
        if (align_ == TextAlign::Center) shift = (maxWidth - lines[i].width) / 2;
        if (align_ == TextAlign::Right) shift = maxWidth - lines[i].width;
        // y grows upwards, so the first line gets the highest origin: in the same example the
        // lines sit at 48, 24 and 0.
        float y =
            height - static_cast<float>(i + 1) * lineHeight - static_cast<float>(i) * lineSpacing_;
        for (Piece p : lines[i].parts) {
            p.origin = {p.origin.x + shift, y};
            pieces_.push_back(p);
        }
    }
    setContentSize({maxWidth, height});
}

void Label::draw(Renderer& renderer, const Transform& world, std::uint8_t opacity, Color3 color) {
    if (opacity == 0 || !renderer.drawsPixels()) {
        // The null renderer still counts what would be drawn.
        if (opacity != 0)
            for (std::size_t i = 0; i < pieces_.size(); ++i) ++renderer.quads;
        return;
    }
    int px = pixelSizeFor(fontSize_);
    for (const Piece& p : pieces_) {
        TexturePtr t = sdl::textTexture(fontFile_, px, p.text);
        if (!t) continue;
        // The picture's own size can differ from the measure by a pixel; draw it as it is.
        float cs = director().contentScaleFactor();
        Rect dest(p.origin.x, p.origin.y, static_cast<float>(t->pixelWidth()) / cs,
                  static_cast<float>(t->pixelHeight()) / cs);
        Vec2 q[4];
        quadCorners(world, dest, q);
        renderer.drawTexturedQuad(
            *t,
            Rect(0, 0, static_cast<float>(t->pixelWidth()), static_cast<float>(t->pixelHeight())),
            q, tinted(p.color, color, opacity));
    }
}

}  // namespace engine
