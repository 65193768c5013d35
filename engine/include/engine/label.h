// TrueType text. The font file is found through the search paths; the size is in design units
// (the text is rasterised at size x content scale for sharp pictures). Lines break at "\n";
// each line is aligned within the widest line. Coloured runs give parts of the text their own
// colour. Rendered text is cached by font, size and string. Anchored at its centre by default.
// A missing font gives an empty label and one log line. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextRun {
    std::string text;
    Color4 color;
};

class Label : public Node {
public:
    Label(const std::string& fontFile, float fontSize, const std::string& text = "");
    static std::shared_ptr<Label> make(const std::string& fontFile, float fontSize,
                                       const std::string& text = "");

    void setString(const std::string& text);  // one run in the text colour
    const std::string& string() const { return text_; }
    // Replaces the text by runs of their own colours (the string becomes their concatenation).
    void setRuns(std::vector<TextRun> runs);
    void setTextColor(Color4 color);
    Color4 textColor() const { return textColor_; }
    void setAlignment(TextAlign align);
    TextAlign alignment() const { return align_; }
    // Extra space between lines in design units (may be negative).
    void setLineSpacing(float spacing);
    float lineSpacing() const { return lineSpacing_; }
    float fontSize() const { return fontSize_; }
    // Whether the font could be opened.
    bool hasFont() const;

    // Laid-out pieces, for the renderer and tests: each a run of one line at a position in node
    // coordinates (lower-left corner).
    struct Piece {
        std::string text;
        Color4 color;
        Vec2 origin;
        Size size;
    };
    const std::vector<Piece>& pieces() const { return pieces_; }

protected:
    void draw(Renderer& renderer, const Transform& world, std::uint8_t opacity,
              Color3 color) override;

private:
    void layout();

    std::string fontFile_;
    float fontSize_;
    std::string text_;
    std::vector<TextRun> runs_;
    bool usesRuns_ = false;
    Color4 textColor_;
    TextAlign align_ = TextAlign::Left;
    float lineSpacing_ = 0;
    std::vector<Piece> pieces_;
};

}  // namespace engine
