/*
 * Edits a UTF-8 string at a caret and shows the part of it that fits the box. Typed text is
 * sanitized and stripped of characters the fonts cannot draw, then inserted; insertions and
 * deletions that change the text end in edited, which restarts the blink, calls refresh and then
 * reports the change. refresh rebuilds the label, caret bar and limit sign from the stored state,
 * so code that changes that state has to call it. caret_ is a byte offset that must stay on a
 * character boundary. The director holds the one focused box, and the caret blinks only while that
 * is this box.
 */
#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/widgets.h"
#include "sdl/fonts.h"

namespace engine {

namespace {

constexpr float kPadX = 8;  // text inset from the box's sides
constexpr float kPadY = 4;  // and from its top, for several lines
constexpr float kCaretWidth = 2;
constexpr const char* kBlinkKey = "textbox.caret";
constexpr Color4 kLimitColor{209, 78, 68, 255};

// The line's end without trailing spaces; it stops at line.begin, so a line of spaces comes out
// empty.
std::size_t trimmedEnd(const std::string& text, const WrappedLine& line) {
    std::size_t end = line.end;
    while (end > line.begin && text[end - 1] == ' ') --end;
    return end;
}

}  // namespace

TextBox::TextBox(Size size, const std::string& fontFile, float fontSize,
                 const std::string& placeholder)
    : fontFile_(fontFile), fontSize_(fontSize), placeholder_(placeholder) {
    setContentSize(size);
    label_ = Label::make(fontFile, fontSize);
    addChild(label_, 1);
    caretNode_ = std::make_shared<DrawNode>();
    caretNode_->setVisible(false);
    addChild(caretNode_, 2);
    limitLabel_ = Label::make(fontFile, std::max(10.0f, fontSize * 0.6f));
    limitLabel_->setTextColor(kLimitColor);
    limitLabel_->setAnchorPoint({1, 0});
    limitLabel_->setVisible(false);
    addChild(limitLabel_, 2);
    // refresh uses the label, caret node and limit label without checking them, so it has to wait
    // until they exist.
    refresh();
}

TextBox::~TextBox() {
    // The director keeps a plain pointer to the focused box, which must not outlive the box.
    if (director().textFocus() == this) director().setTextFocus(nullptr);
}

// Zero means no limit. Text already longer is kept; the limit acts on later insertions.
void TextBox::setMaxLength(std::size_t chars) {
    maxLength_ = chars;
    refresh();
}

// Counts characters, whereas caret_ and text_.size() are in bytes: a euro sign is one here and
// three there.
std::size_t TextBox::length() const {
    return utf8::length(text_);
}

void TextBox::setTextColor(Color4 c) {
    textColor_ = c;
    refresh();
}

void TextBox::setPlaceholderColor(Color4 c) {
    placeholderColor_ = c;
    refresh();
}

void TextBox::setText(const std::string& text) {
    // Without a newline, find gives npos and substr takes the whole text. The length limit is not
    // applied here.
    text_ = multiline_ ? text : text.substr(0, text.find('\n'));
    caret_ = text_.size();
    composition_.clear();
    refresh();
    if (onChanged_) onChanged_(*this);
}

void TextBox::setBackground(const std::string& picture, PictureSource source) {
    if (background_) removeChild(background_);
    background_.reset();
    if (picture.empty()) return;
    background_ = source == PictureSource::File ? NineSliceSprite::fromFile(picture)
                                                : NineSliceSprite::fromFrame(picture);
    background_->setAnchorPoint({0, 0});
    background_->setContentSize(contentSize());
    // Below the label (1) and the caret and limit sign (2).
    addChild(background_, -1);
}

// The characters of `text` the face or its fallback face draws, in order; the others (which
// would show as empty boxes) are dropped and `refused` is set.
std::string TextBox::drawableOnly(const std::string& text, bool& refused) const {
    const float scale = director().contentScaleFactor();
    const int px = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
    // The usual case: one check of the whole string saves the walk through its characters.
    if (sdl::hasGlyphs(fontFile_, px, text)) return text;
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t after = utf8::next(text, i);
        const std::string_view one = std::string_view(text).substr(i, after - i);
        if (sdl::hasGlyphs(fontFile_, px, one))
            out.append(one);
        else
            refused = true;
        i = after;
    }
    return out;
}

// Undrawable characters are dropped before the length is counted, so they use up none of the
// limit. Text that is too long is cut, not turned away whole: with a limit of 10 and 8 characters
// present, "abcd" adds "ab".
void TextBox::insertText(const std::string& utf8Text) {
    std::string add = utf8::sanitized(utf8Text);
    if (!multiline_) std::erase(add, '\n');
    bool refused = false;
    add = drawableOnly(add, refused);
    refused_ = refused;
    std::size_t room = add.size();
    if (maxLength_ != 0) {
        const std::size_t have = length();
        // The test guards an unsigned subtraction, which would wrap to a huge number when setText
        // has put in more than the limit.
        const std::size_t free = have >= maxLength_ ? 0 : maxLength_ - have;
        // Cut after `free` characters.
        std::size_t bytes = 0;
        for (std::size_t n = 0; n < free && bytes < add.size(); ++n) bytes = utf8::next(add, bytes);
        room = bytes;
    }
    composition_.clear();
    // Also reached when every character was refused; the text is unchanged, so onChanged_ is not
    // called.
    if (room == 0) {
        refresh();  // the limit sign stays in view
        return;
    }
    text_.insert(caret_, add, 0, room);
    caret_ += room;
    edited();
}

void TextBox::deleteBackward() {
    refused_ = false;
    if (caret_ == 0) {
        refresh();
        return;
    }
    // Steps over a whole character, so no stray bytes of a longer one are left in the text.
    const std::size_t from = utf8::previous(text_, caret_);
    text_.erase(from, caret_ - from);
    caret_ = from;
    edited();
}

void TextBox::deleteForward() {
    refused_ = false;
    if (caret_ >= text_.size()) {
        refresh();
        return;
    }
    text_.erase(caret_, utf8::next(text_, caret_) - caret_);
    edited();
}

// Positive counts move towards the end, negative ones towards the start; a move past either end
// stops there.
void TextBox::moveCaret(int characters) {
    for (; characters > 0 && caret_ < text_.size(); --characters)
        caret_ = utf8::next(text_, caret_);
    for (; characters < 0 && caret_ > 0; ++characters) caret_ = utf8::previous(text_, caret_);
    refused_ = false;
    restartBlink();
    refresh();
}

void TextBox::moveCaretToEnd() {
    caret_ = text_.size();
    refused_ = false;
    restartBlink();
    refresh();
}

// Text still being composed is kept apart from text_, so length does not count it and onChanged_
// does not report it.
void TextBox::setComposition(const std::string& utf8Text) {
    composition_ = utf8::sanitized(utf8Text);
    std::erase(composition_, '\n');
    bool refused = false;
    composition_ = drawableOnly(composition_, refused);
    refused_ = refused;
    restartBlink();
    refresh();
}

bool TextBox::isFocused() const {
    return director().textFocus() == this;
}

void TextBox::focus() {
    if (isFocused()) return;
    // The other box has to clear its composition, caret and blink timer itself, so it is told
    // before the focus moves.
    if (TextBox* other = director().textFocus()) other->unfocus();
    director().setTextFocus(this);
    // Does nothing without focus, so the director must be set first.
    restartBlink();
    refresh();
}

void TextBox::unfocus() {
    // Checked, so that unfocusing this box cannot take the focus from another.
    if (isFocused()) director().setTextFocus(nullptr);
    unschedule(kBlinkKey);
    composition_.clear();
    caretNode_->setVisible(false);
    refresh();
}

// The last line that begins at or before the caret, so a caret exactly at a line's begin belongs
// to that line, not the one before. lines_ must already be wrapped from the text with its
// composition.
std::size_t TextBox::caretLine() const {
    const std::size_t at = caret_ + composition_.size();
    std::size_t line = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].begin <= at) line = i;
    return line;
}

void TextBox::edited() {
    restartBlink();
    refresh();
    if (onChanged_) onChanged_(*this);
}

// Typing shows the caret at once; the blink starts over from there.
void TextBox::restartBlink() {
    if (!isFocused()) return;
    caretNode_->setVisible(true);
    schedule(
        kBlinkKey,
        [this](float) {
            // The focus can be changed at the director without a call to unfocus; the timer then
            // ends itself.
            if (!isFocused()) {
                unschedule(kBlinkKey);
                caretNode_->setVisible(false);
                return;
            }
            caretNode_->setVisible(!caretNode_->isVisible());
        },
        kBlinkInterval);
}

float TextBox::lineHeight() const {
    const float scale = director().contentScaleFactor();
    const int px = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
    const sdl::FontMetrics fm = sdl::fontMetrics(fontFile_, px);
    // Font metrics are in pixels: a line skip of 30 at scale 2 is 15 design units. The font size
    // stands in when there are no metrics.
    return fm.ok ? static_cast<float>(fm.lineSkip) / scale : fontSize_;
}

// firstLine_ and viewStart_ carry over from the last call, so the view scrolls only as far as the
// caret or the text's length forces it.
void TextBox::refresh() {
    const Size s = contentSize();
    const float width = std::max(1.0f, s.width - 2 * kPadX);
    const float lh = lineHeight();
    const TextMeasure measure = fontMeasure(fontFile_, fontSize_);
    // What is shown: the text with the composition at the caret.
    std::string shown = text_;
    shown.insert(caret_, composition_);
    // An offset into shown, not text_: the caret bar stands after the composition.
    const std::size_t at = caret_ + composition_.size();
    const bool empty = shown.empty();

    std::string visible;
    float caretX = kPadX, caretTop = 0;
    if (multiline_) {
        lines_ = wrapText(shown, width, measure);
        shownLines_ =
            std::max<std::size_t>(1, static_cast<std::size_t>((s.height - 2 * kPadY) / lh));
        const std::size_t line = caretLine();
        if (line < firstLine_) firstLine_ = line;
        if (line >= firstLine_ + shownLines_) firstLine_ = line + 1 - shownLines_;
        const std::size_t last = lines_.size() > shownLines_ ? lines_.size() - shownLines_ : 0;
        firstLine_ = std::min(firstLine_, last);
        for (std::size_t i = firstLine_; i < lines_.size() && i < firstLine_ + shownLines_; ++i) {
            if (i > firstLine_) visible += '\n';
            visible.append(shown, lines_[i].begin, trimmedEnd(shown, lines_[i]) - lines_[i].begin);
        }
        const WrappedLine& cl = lines_[line];
        // Measured with the trailing spaces the label leaves out, so the caret still moves when a
        // space is typed at the end of a line.
        caretX += measure(std::string_view(shown).substr(cl.begin, at - cl.begin));
        if (at > cl.begin) caretX += caretGap();
        caretTop = s.height - kPadY - static_cast<float>(line - firstLine_) * lh;
        label_->setAnchorPoint({0, 1});
        label_->setPosition(kPadX, s.height - kPadY);
    } else {
        lines_ = {WrappedLine{0, shown.size()}};
        firstLine_ = 0;
        shownLines_ = 1;
        const std::string_view all(shown);
        const float room = width - kCaretWidth - caretGap();
        // The old start may lie past the caret after a move or deletion; the subtraction below is
        // unsigned and would wrap.
        viewStart_ = std::min(viewStart_, at);
        while (viewStart_ < at && measure(all.substr(viewStart_, at - viewStart_)) > room)
            viewStart_ = utf8::next(all, viewStart_);
        // After a deletion, fill the box again from the left.
        while (viewStart_ > 0) {
            const std::size_t before = utf8::previous(all, viewStart_);
            // Moves the start left only while everything from there to the end of the text fits,
            // so text that runs on past the right edge stays put.
            if (measure(all.substr(before)) > room) break;
            viewStart_ = before;
        }
        // The part before the caret already fits; what follows it is added one character at a time
        // while there is room.
        std::size_t end = at;
        while (end < all.size()) {
            const std::size_t after = utf8::next(all, end);
            if (measure(all.substr(viewStart_, after - viewStart_)) > room) break;
            end = after;
        }
        visible = shown.substr(viewStart_, end - viewStart_);
        caretX += measure(all.substr(viewStart_, at - viewStart_));
        if (at > viewStart_) caretX += caretGap();
        caretTop = s.height / 2 + lh / 2;
        label_->setAnchorPoint({0, 0.5f});
        label_->setPosition(kPadX, s.height / 2);
    }
    label_->setString(empty ? placeholder_ : visible);
    label_->setTextColor(empty ? placeholderColor_ : textColor_);

    caretNode_->clear();
    const bool limitSign = isAtLimit() || refused_;
    // y grows upwards, so the bar reaches from caretTop down by one line height.
    caretNode_->drawSolidRect({caretX, caretTop - lh}, {caretX + kCaretWidth, caretTop},
                              limitSign ? kLimitColor : textColor_);

    limitLabel_->setVisible(limitSign);
    if (maxLength_ != 0)
        limitLabel_->setString(std::to_string(length()) + "/" + std::to_string(maxLength_));
    limitLabel_->setPosition(s.width - kPadX, s.height + 2);
    // Edits and caret moves come from key events the window does not otherwise draw for.
    director().requestRedraw();
}

// Room between the glyph before the caret and the caret: a bar touching the last letter's ink
// reads as part of it ("c|" as "d").
float TextBox::caretGap() const {
    // Size 30 gives 3.6, rounded to 4; at size 20 and below the minimum of 2 holds.
    return std::max(2.0f, std::round(fontSize_ * 0.12f));
}

}  // namespace engine
