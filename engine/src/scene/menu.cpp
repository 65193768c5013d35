/*
 * Turns touches into activated menu items. The menu's listener finds the topmost item under the
 * finger, keeps it selected while the finger is on it and activates it on release. Items hear of
 * selection, hover and enabling through setters: the sprite item answers by switching pictures,
 * the toggle by passing the state to its own items. The touched item is held weakly, so one
 * destroyed during the touch is simply forgotten.
 */
#include "engine/menu.h"

#include "engine/director.h"
#include "engine/input.h"

namespace engine {

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacity(true);
    setCascadeColor(true);
}

void MenuItem::activate() {
    if (enabled_ && callback_) callback_(*this);
}

// --- sprite item --------------------------------------------------------------------------

MenuSpriteItem::MenuSpriteItem(std::shared_ptr<Sprite> normal, std::shared_ptr<Sprite> pressed,
                               std::shared_ptr<Sprite> disabled)
    : normal_(std::move(normal)), pressed_(std::move(pressed)), disabled_(std::move(disabled)) {
    // From here on normal_ is never null and is used unchecked; the other two may be null.
    if (!normal_) normal_ = std::make_shared<Sprite>();
    setContentSize(normal_->contentSize());
    // The pictures all remain children in the item's lower left corner, and refresh only switches
    // their visibility. The item keeps the normal picture's size whichever one shows.
    for (auto* s : {&normal_, &pressed_, &disabled_}) {
        if (!*s) continue;
        (*s)->setAnchorPoint({0, 0});
        (*s)->setPosition(0, 0);
        addChild(*s);
    }
    refresh();
}

std::shared_ptr<MenuSpriteItem> MenuSpriteItem::make(const std::string& normal,
                                                     const std::string& pressed, Callback cb,
                                                     PictureSource source,
                                                     const std::string& disabled) {
    // An empty pressed name gives a second sprite of the normal picture. An empty disabled name
    // gives none, and a disabled item then shows the normal one.
    auto item = std::make_shared<MenuSpriteItem>(
        Sprite::fromPicture(normal, source),
        Sprite::fromPicture(pressed.empty() ? normal : pressed, source),
        disabled.empty() ? nullptr : Sprite::fromPicture(disabled, source));
    item->setCallback(std::move(cb));
    return item;
}

void MenuSpriteItem::setSelected(bool on) {
    MenuItem::setSelected(on);
    refresh();
}

void MenuSpriteItem::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    refresh();
}

void MenuSpriteItem::setHovered(bool on) {
    MenuItem::setHovered(on);
    refresh();
}

// Leaves exactly one picture visible: showDisabled needs the item disabled and showPressed needs
// it enabled, so they exclude each other, and the normal one fills in for the rest.
void MenuSpriteItem::refresh() {
    bool showDisabled = !enabled_ && disabled_;
    bool showPressed = enabled_ && (selected_ || hovered_) && pressed_;
    normal_->setVisible(!showDisabled && !showPressed);
    if (pressed_) pressed_->setVisible(showPressed);
    if (disabled_) disabled_->setVisible(showDisabled);
}

// --- toggle -------------------------------------------------------------------------------

MenuToggle::MenuToggle(std::vector<std::shared_ptr<MenuItem>> items, Callback cb)
    : items_(std::move(items)) {
    // Nulls go first, since the items are used unchecked afterwards.
    std::erase(items_, nullptr);
    setCallback(std::move(cb));
    for (auto& item : items_) addChild(item);
    setSelectedIndex(0);
}

void MenuToggle::setSelectedIndex(std::size_t index) {
    if (items_.empty()) return;
    // Wraps around, so activate can just add one: with 3 items, index 3 becomes 0.
    index_ = index % items_.size();
    Size s = items_[index_]->contentSize();
    // The toggle takes the size of the item it shows, which keeps the touch area in line with the
    // picture.
    setContentSize(s);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        items_[i]->setVisible(i == index_);
        items_[i]->setAnchorPoint({0.5f, 0.5f});
        items_[i]->setPosition(s.width / 2, s.height / 2);
    }
}

void MenuToggle::setSelected(bool on) {
    MenuItem::setSelected(on);
    if (!items_.empty()) items_[index_]->setSelected(on);
}

void MenuToggle::setHovered(bool on) {
    MenuItem::setHovered(on);
    // Hover goes to all items, so the one shown after a step already has it; selection goes to the
    // current one alone.
    for (auto& item : items_) item->setHovered(on);
}

void MenuToggle::activate() {
    if (!enabled_) return;
    if (!items_.empty()) {
        // Deselected before the index moves, because setSelected reaches only the current item.
        // The callback then runs last and sees the new index.
        items_[index_]->setSelected(false);
        setSelectedIndex(index_ + 1);
    }
    MenuItem::activate();
}

// --- menu ---------------------------------------------------------------------------------

Menu::Menu() {
    // The position now means the lower left corner, so a menu at 0, 0 covers the design area.
    setIgnoreAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(director().designSize());
    setCascadeOpacity(true);
    setCascadeColor(true);

    auto l = std::make_shared<TouchListener>();
    l->swallow = true;
    l->onBegan = [this](const Touch& t) {
        if (!enabled_) return false;
        MenuItem* item = itemAt(t.location);
        if (!item) return false;
        tracked_ = item->shared_from_this();
        item->setSelected(true);
        return true;
    };
    // Sliding onto another item moves the selection there. Sliding off all items clears tracked_,
    // so a release there activates nothing, while sliding back selects again.
    l->onMoved = [this](const Touch& t) {
        MenuItem* now = itemAt(t.location);
        auto old = tracked_.lock();
        if (old.get() == now) return;
        if (old) static_cast<MenuItem*>(old.get())->setSelected(false);
        if (now) {
            now->setSelected(true);
            tracked_ = now->shared_from_this();
        } else {
            tracked_.reset();
        }
    };
    l->onEnded = [this](const Touch&) {
        // The shared pointer keeps the item alive while its callback runs, even if that removes it
        // from the menu.
        auto item = tracked_.lock();
        tracked_.reset();
        if (!item) return;
        auto* mi = static_cast<MenuItem*>(item.get());
        mi->setSelected(false);
        // Asked again, as the menu may have been disabled during the touch.
        if (enabled_) mi->activate();
    };
    l->onCancelled = [this](const Touch&) {
        if (auto item = tracked_.lock()) static_cast<MenuItem*>(item.get())->setSelected(false);
        tracked_.reset();
    };
    addTouchListener(l);
}

std::shared_ptr<Menu> Menu::make(std::vector<std::shared_ptr<MenuItem>> items) {
    auto m = std::make_shared<Menu>();
    for (auto& i : items) m->addItem(i);
    return m;
}

void Menu::addItem(std::shared_ptr<MenuItem> item, int z) {
    addChild(std::move(item), z);
}

// Goes through the children backwards, from the last drawn, so the topmost item wins where two
// overlap. The point is tested in the item's own space, which makes rotated and scaled items match
// their shape.
MenuItem* Menu::itemAt(Vec2 world) const {
    const auto& kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        Vec2 local = item->convertToNodeSpace(world);
        Size s = item->contentSize();
        if (Rect(0, 0, s.width, s.height).contains(local)) return item;
    }
    return nullptr;
}

}  // namespace engine
