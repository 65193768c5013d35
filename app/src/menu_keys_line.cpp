#include "menu_keys_line.h"

#include <memory>

#include <engine/director.h>
#include <engine/input.h>
#include <engine/label.h>

#include "app/menu_scene.h"
#include "facades/setting.h"

void addMenuKeysLine(engine::Node& menu, float y) {
    const float w = engine::director().visibleSize().width;
    auto line = engine::Label::make("RobotoSlab-Regular.ttf", 19, kMenuKeysText);
    line->setName("menuKeysLine");
    line->setAlignment(engine::TextAlign::Center);
    const Color3B ink = Setting::getColorLabel();
    line->setTextColor({ink.r, ink.g, ink.b, 200});
    line->setPosition(0.5f * w, y);
    menu.addChild(line);
}

void addMenuPlayKey(MenuScene& menu) {
    auto keys = std::make_shared<engine::KeyListener>();
    // One press starts one game; PLAY's own button is left as it is.
    keys->onPressed = [&menu, pressed = false](int code) mutable {
        if (code != engine::keys::kEnter && code != engine::keys::kSpace) return;
        if (pressed || menu.isPopupOpen() || !menu.playItem()) return;
        pressed = true;
        menu.onPlay(*menu.playItem());
    };
    menu.addKeyListener(keys);
}
