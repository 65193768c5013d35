// Widgets: buttons, touch panels, image views and text boxes. Each claims and swallows the
// touches that begin inside it while it is touch-enabled (and, for buttons, enabled), and fires
// its callback when the touch ends inside it. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw_node.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/text_wrap.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Common touch handling: inside test on the content rectangle, claim, click on release inside.
class Widget : public Node {
public:
    Widget();
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // Fired once when a touch that began inside ends inside.
    void setOnClick(std::function<void(Widget&)> cb) { onClick_ = std::move(cb); }
    // Every phase of a claimed touch.
    void setOnTouch(std::function<void(Widget&, TouchPhase)> cb) { onTouch_ = std::move(cb); }
    bool hitTest(Vec2 world) const;
    bool isHighlighted() const { return highlighted_; }
    // A click from the keyboard: what a tap that ends inside does, while it would take one.
    bool canClick() const { return acceptsTouch(); }
    void click();
    // The pointer rests over it (no button down); the look is the subclass's.
    void setHovered(bool on);
    bool isHovered() const { return hovered_; }

protected:
    virtual bool acceptsTouch() const { return touchEnabled_; }
    virtual void onHighlight(bool /*on*/) {}
    virtual void onHover(bool /*on*/) {}
    virtual void onClicked() {}

private:
    bool touchEnabled_ = true;
    bool highlighted_ = false;
    bool hovered_ = false;
    std::function<void(Widget&)> onClick_;
    std::function<void(Widget&, TouchPhase)> onTouch_;
};

// A button of three pictures; pressed and disabled default to the normal picture. With pressed
// zoom on, the picture grows by 10 % while pressed. The pointer over it shows the pressed picture.
class Button : public Widget {
public:
    Button(const std::string& normal, const std::string& pressed = "",
           const std::string& disabled = "", PictureSource source = PictureSource::Frame);
    static std::shared_ptr<Button> make(const std::string& normal, const std::string& pressed = "",
                                        const std::string& disabled = "",
                                        PictureSource source = PictureSource::Frame);
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    void setPressedZoom(bool on) { zoom_ = on; }
    bool pressedZoom() const { return zoom_; }
    // The picture now shown (normal, pressed or disabled).
    const std::shared_ptr<Sprite>& shownPicture() const;

protected:
    bool acceptsTouch() const override { return enabled_ && Widget::acceptsTouch(); }
    void onHighlight(bool on) override;
    void onHover(bool) override { refresh(); }

private:
    void refresh();
    std::shared_ptr<Sprite> normal_, pressed_, disabled_;
    bool enabled_ = true;
    bool zoom_ = true;
    bool down_ = false;
};

// A rectangle that takes touches (a tap area, or a blocker over the screen below), optionally
// filled with a background colour (multiplied by the node's colour and opacity).
class TouchPanel : public Widget {
public:
    explicit TouchPanel(Size size = {}, Color4 background = {0, 0, 0, 0});
    void setBackground(Color4 c) { background_ = c; }
    Color4 background() const { return background_; }

protected:
    void draw(Renderer& renderer, const Transform& world, std::uint8_t opacity,
              Color3 color) override;

private:
    Color4 background_;
};

// A picture that can take touches; not touch-enabled until asked.
class ImageView : public Widget {
public:
    explicit ImageView(const std::string& picture = "", PictureSource source = PictureSource::File);
    bool loadPicture(const std::string& picture, PictureSource source = PictureSource::File);
    const std::shared_ptr<Sprite>& picture() const { return sprite_; }

private:
    std::shared_ptr<Sprite> sprite_;
};

// A box for typed text. A tap gives it the keyboard focus (SDL text input in the window); the
// director hands it typed text and backspace. Shows the placeholder while empty.
// An editable text box: the text wraps to the box's width (a one-line box scrolls sideways
// instead), a blinking caret shows where typing goes, and the view follows the caret. Text
// arrives as UTF-8 from the window's text input (composed characters included) or a paste;
// broken sequences and control characters are dropped. With a length limit, typing stops at it
// and a counter shows in the corner.
class TextBox : public Widget {
public:
    TextBox(Size size, const std::string& fontFile, float fontSize,
            const std::string& placeholder = "");
    ~TextBox() override;
    void setMultiline(bool on) {
        multiline_ = on;
        refresh();
    }
    bool isMultiline() const { return multiline_; }
    // The most characters (code points) the text may hold; 0 for no limit.
    void setMaxLength(std::size_t chars);
    std::size_t maxLength() const { return maxLength_; }
    std::size_t length() const;  // characters
    bool isAtLimit() const { return maxLength_ != 0 && length() >= maxLength_; }
    // The last typing or paste held characters neither the box's face nor the fallback face
    // has a glyph for: they were left out and the limit sign shows until the next edit or
    // caret move.
    bool refusedCharacters() const { return refused_; }
    void setTextColor(Color4 c);
    void setPlaceholderColor(Color4 c);
    // Replaces the text; the caret goes to its end.
    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    const std::string& placeholder() const { return placeholder_; }
    // A background picture stretched over the box (nine-slice); "" for none.
    void setBackground(const std::string& picture, PictureSource source = PictureSource::Frame);
    void setOnChanged(std::function<void(TextBox&)> cb) { onChanged_ = std::move(cb); }

    // Typing (the window's backend calls these for the focused box).
    // Inserts at the caret, as much as the limit allows; a one-line box drops line breaks.
    void insertText(const std::string& utf8);
    void paste(const std::string& utf8) { insertText(utf8); }
    // Removes the whole character before the caret.
    void deleteBackward();
    // Removes the whole character after the caret (the Delete key).
    void deleteForward();
    // Moves the caret by whole characters (negative: back).
    void moveCaret(int characters);
    void moveCaretToEnd();
    // Text an input method is still composing, shown at the caret until it is committed.
    void setComposition(const std::string& utf8);
    const std::string& composition() const { return composition_; }
    std::size_t caret() const { return caret_; }  // byte offset into text()
    bool isFocused() const;
    void focus();
    void unfocus();

    // What the box shows, for drawing and tests.
    const std::shared_ptr<Label>& label() const { return label_; }
    // Wrapped lines of the whole text (byte ranges into text()), the first one in view and how
    // many fit.
    const std::vector<WrappedLine>& lines() const { return lines_; }
    std::size_t firstShownLine() const { return firstLine_; }
    std::size_t shownLineCount() const { return shownLines_; }
    std::size_t caretLine() const;
    // The caret: a thin bar, shown while focused and blinking twice a second.
    const std::shared_ptr<DrawNode>& caretNode() const { return caretNode_; }
    const std::shared_ptr<Label>& limitLabel() const { return limitLabel_; }
    static constexpr float kBlinkInterval = 0.5f;

protected:
    void onClicked() override { focus(); }
    void onExit() override { unfocus(); }

private:
    void refresh();
    void edited();
    void restartBlink();
    float lineHeight() const;
    float caretGap() const;
    std::string drawableOnly(const std::string& text, bool& refused) const;
    std::string fontFile_;
    float fontSize_;
    std::string text_;
    std::string composition_;
    std::size_t caret_ = 0;
    std::string placeholder_;
    bool multiline_ = false;
    std::size_t maxLength_ = 0;  // 0: no limit
    bool refused_ = false;
    std::vector<WrappedLine> lines_;
    std::size_t firstLine_ = 0;
    std::size_t shownLines_ = 1;
    std::size_t viewStart_ = 0;  // one-line box: first byte in view
    Color4 textColor_{255, 255, 255, 255};
    Color4 placeholderColor_{160, 160, 160, 255};
    std::shared_ptr<Label> label_;
    std::shared_ptr<DrawNode> caretNode_;
    std::shared_ptr<Label> limitLabel_;
    std::shared_ptr<NineSliceSprite> background_;
    std::function<void(TextBox&)> onChanged_;
};

}  // namespace engine
