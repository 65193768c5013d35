/*
 * Turns touches on a node into highlight, touch and click callbacks, and builds a picture button,
 * a coloured panel and an image view on top. Widget's listener tracks whether the touch is inside
 * and calls hooks such as onHighlight before the user's callbacks. Button keeps its own flags and
 * works out the visible picture again in refresh, which must follow a change to them.
 */
#include "engine/widgets.h"

#include "engine/input.h"
#include "renderer.h"

namespace engine {

Widget::Widget() {
    setAnchorPoint({0.5f, 0.5f});
    // The callbacks hold a bare this, so the listener must not fire once the widget is gone.
    auto l = std::make_shared<TouchListener>();
    l->swallow = true;
    l->onBegan = [this](const Touch& t) {
        if (!acceptsTouch() || !hitTest(t.location)) return false;
        highlighted_ = true;
        onHighlight(true);
        if (onTouch_) onTouch_(*this, TouchPhase::Began);
        return true;
    };
    l->onMoved = [this](const Touch& t) {
        bool inside = hitTest(t.location);
        // The highlight hook runs only when the touch crosses the edge, while onTouch_ hears every
        // move.
        if (inside != highlighted_) {
            highlighted_ = inside;
            onHighlight(inside);
        }
        if (onTouch_) onTouch_(*this, TouchPhase::Moved);
    };
    l->onEnded = [this](const Touch& t) {
        // Taken before the callbacks, which may move the widget. acceptsTouch() is asked after
        // them, so an Ended handler that turns touch off also stops the click.
        bool inside = hitTest(t.location);
        highlighted_ = false;
        onHighlight(false);
        if (onTouch_) onTouch_(*this, TouchPhase::Ended);
        if (inside && acceptsTouch()) {
            onClicked();
            if (onClick_) onClick_(*this);
        }
    };
    l->onCancelled = [this](const Touch&) {
        highlighted_ = false;
        onHighlight(false);
        if (onTouch_) onTouch_(*this, TouchPhase::Cancelled);
    };
    addTouchListener(l);
}

// Clicks from code: same touch check and order as a real click, but no highlight and no touch
// phases.
void Widget::click() {
    if (!acceptsTouch()) return;
    onClicked();
    if (onClick_) onClick_(*this);
}

void Widget::setHovered(bool on) {
    if (hovered_ == on) return;
    hovered_ = on;
    onHover(on);
}

// Tests in the node's own space, so the area follows the widget's transform.
bool Widget::hitTest(Vec2 world) const {
    Vec2 local = convertToNodeSpace(world);
    Size s = contentSize();
    return Rect(0, 0, s.width, s.height).contains(local);
}

// --- button -------------------------------------------------------------------------------

Button::Button(const std::string& normal, const std::string& pressed, const std::string& disabled,
               PictureSource source) {
    setCascadeOpacity(true);
    setCascadeColor(true);
    normal_ = Sprite::fromPicture(normal, source);
    pressed_ = pressed.empty() ? nullptr : Sprite::fromPicture(pressed, source);
    disabled_ = disabled.empty() ? nullptr : Sprite::fromPicture(disabled, source);
    // The normal picture alone sets the button's size; the others are centred on it whatever their
    // own size. A 100 by 40 picture puts all of them at (50, 20).
    Size s = normal_->contentSize();
    setContentSize(s);
    for (auto* p : {&normal_, &pressed_, &disabled_}) {
        if (!*p) continue;
        (*p)->setPosition(s.width / 2, s.height / 2);
        addChild(*p);
    }
    refresh();
}

std::shared_ptr<Button> Button::make(const std::string& normal, const std::string& pressed,
                                     const std::string& disabled, PictureSource source) {
    return std::make_shared<Button>(normal, pressed, disabled, source);
}

void Button::setEnabled(bool on) {
    enabled_ = on;
    // Otherwise a button disabled in mid-press would look pressed when enabled again.
    if (!on) down_ = false;
    refresh();
}

void Button::onHighlight(bool on) {
    down_ = on;
    refresh();
}

// Disabled wins over pressed, and pressed over normal; a missing picture falls through to the
// next. Hovering shows the pressed picture too.
const std::shared_ptr<Sprite>& Button::shownPicture() const {
    if (!enabled_ && disabled_) return disabled_;
    if ((down_ || (isHovered() && enabled_)) && pressed_) return pressed_;
    return normal_;
}

// Scales are reset on all pictures first, so the zoom of a press does not linger on one shown
// earlier. Hovering alone does not zoom.
void Button::refresh() {
    const std::shared_ptr<Sprite>& shown = shownPicture();
    for (auto* p : {&normal_, &pressed_, &disabled_}) {
        if (!*p) continue;
        (*p)->setVisible(p->get() == shown.get());
        (*p)->setScale(1.0f);
    }
    if (down_ && zoom_) shown->setScale(1.1f);
}

// --- touch panel --------------------------------------------------------------------------

TouchPanel::TouchPanel(Size size, Color4 background) : background_(background) {
    // Replaces the centred anchor set by Widget, so the panel is placed by its corner.
    setAnchorPoint({0, 0});
    setContentSize(size);
    setTouchEnabled(false);
}

void TouchPanel::draw(Renderer& renderer, const Transform& world, std::uint8_t opacity,
                      Color3 color) {
    // A clear panel draws nothing but keeps its size, so hitTest still works on it.
    if (background_.a == 0 || opacity == 0) return;
    Vec2 q[4];
    quadCorners(world, {0, 0, contentSize().width, contentSize().height}, q);
    renderer.drawColorQuad(q, tinted(background_, color, opacity));
}

// --- image view ---------------------------------------------------------------------------

ImageView::ImageView(const std::string& picture, PictureSource source) {
    setTouchEnabled(false);
    setCascadeOpacity(true);
    // The sprite must exist before loadPicture, which uses it unchecked.
    sprite_ = std::make_shared<Sprite>();
    addChild(sprite_);
    if (!picture.empty()) loadPicture(picture, source);
}

bool ImageView::loadPicture(const std::string& picture, PictureSource source) {
    bool ok =
        source == PictureSource::File ? sprite_->setFile(picture) : sprite_->setFrame(picture);
    // The view takes the sprite's size even when loading failed, so check the result before
    // relying on the size.
    Size s = sprite_->contentSize();
    setContentSize(s);
    sprite_->setPosition(s.width / 2, s.height / 2);
    return ok;
}

}  // namespace engine
