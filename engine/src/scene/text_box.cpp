#include "engine/director.h"
#include "engine/widgets.h"

namespace engine {

namespace {
std::size_t utf8Length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

TextBox::TextBox(Size size, const std::string& fontFile, float fontSize,
                 const std::string& placeholder)
    : placeholder_(placeholder) {
    setContentSize(size);
    label_ = Label::make(fontFile, fontSize);
    addChild(label_, 1);
    refresh();
}

TextBox::~TextBox() {
    if (director().textFocus() == this) director().setTextFocus(nullptr);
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
    text_ = multiline_ ? text : text.substr(0, text.find('\n'));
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
    addChild(background_, -1);
}

void TextBox::insertText(const std::string& utf8) {
    std::string add = utf8;
    if (!multiline_) std::erase(add, '\n');
    std::string next = text_;
    for (std::size_t i = 0; i < add.size();) {
        std::size_t len = 1;
        auto c = static_cast<unsigned char>(add[i]);
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        if (maxLength_ != 0 && utf8Length(next) >= maxLength_) break;
        next += add.substr(i, len);
        i += len;
    }
    if (next == text_) return;
    text_ = next;
    refresh();
    if (onChanged_) onChanged_(*this);
}

void TextBox::deleteBackward() {
    if (text_.empty()) return;
    std::size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    text_.erase(i);
    refresh();
    if (onChanged_) onChanged_(*this);
}

bool TextBox::isFocused() const {
    return director().textFocus() == this;
}
void TextBox::focus() {
    director().setTextFocus(this);
}
void TextBox::unfocus() {
    if (isFocused()) director().setTextFocus(nullptr);
}

void TextBox::refresh() {
    bool empty = text_.empty();
    label_->setString(empty ? placeholder_ : text_);
    label_->setTextColor(empty ? placeholderColor_ : textColor_);
    Size s = contentSize();
    if (multiline_) {
        label_->setAnchorPoint({0, 1});
        label_->setPosition(0, s.height);
    } else {
        label_->setAnchorPoint({0, 0.5f});
        label_->setPosition(0, s.height / 2);
    }
}

}  // namespace engine
