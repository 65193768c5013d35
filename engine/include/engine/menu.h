// Menus: a screen-sized node whose items (sprite items and two-state toggles) react to a tap.
// The menu claims and swallows a touch that begins on one of its enabled, visible items; the
// item shows its pressed picture while the finger is on it and fires when the finger lifts on
// it. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem&)>;
    MenuItem();
    void setCallback(Callback cb) { callback_ = std::move(cb); }
    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // Pressed look on/off while the finger is on the item.
    virtual void setSelected(bool on) { selected_ = on; }
    bool isSelected() const { return selected_; }
    // The pointer rests over it (no button down): sprite items show their pressed picture.
    virtual void setHovered(bool on) { hovered_ = on; }
    bool isHovered() const { return hovered_; }
    // What a completed tap does: the item's own change, then the callback.
    virtual void activate();

protected:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
    bool hovered_ = false;
};

// An item made of pictures: normal, pressed and (optional) disabled.
class MenuSpriteItem : public MenuItem {
public:
    MenuSpriteItem(std::shared_ptr<Sprite> normal, std::shared_ptr<Sprite> pressed,
                   std::shared_ptr<Sprite> disabled = nullptr);
    // Pictures by name; an empty pressed/disabled name reuses the normal picture.
    static std::shared_ptr<MenuSpriteItem> make(const std::string& normal,
                                                const std::string& pressed, Callback cb = nullptr,
                                                PictureSource source = PictureSource::Frame,
                                                const std::string& disabled = "");
    void setSelected(bool on) override;
    void setEnabled(bool on) override;
    void setHovered(bool on) override;

private:
    void refresh();
    std::shared_ptr<Sprite> normal_, pressed_, disabled_;
};

// Two (or more) items shown one at a time; a tap moves to the next one before the callback.
class MenuToggle : public MenuItem {
public:
    MenuToggle(std::vector<std::shared_ptr<MenuItem>> items, Callback cb = nullptr);
    void setSelectedIndex(std::size_t index);
    std::size_t selectedIndex() const { return index_; }
    void setSelected(bool on) override;
    void setHovered(bool on) override;
    void activate() override;

private:
    std::vector<std::shared_ptr<MenuItem>> items_;
    std::size_t index_ = 0;
};

class Menu : public Node {
public:
    Menu();
    static std::shared_ptr<Menu> make(std::vector<std::shared_ptr<MenuItem>> items = {});
    void addItem(std::shared_ptr<MenuItem> item, int z = 0);
    // A disabled menu claims no touches (its items look unchanged).
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // The shown, enabled item under a point (world coordinates); nullptr when none.
    MenuItem* itemAt(Vec2 world) const;

private:
    bool enabled_ = true;
    std::weak_ptr<Node> tracked_;
};

}  // namespace engine
