/*
 * Builds a single centred text line from kMenuKeysText, in the player's label colour but with
 * alpha 200 so it looks fainter, and hands it to the given node.
 */
#include "menu_keys_line.h"

#include <memory>

#include <engine/director.h>
#include <engine/label.h>

#include "facades/setting.h"

void addMenuKeysLine(engine::Node& menu, float y) {
    const float w = engine::director().designSize().width;
    auto line = engine::Label::make("RobotoSlab-Regular.ttf", 26, kMenuKeysText);
    line->setName("menuKeysLine");
    line->setAlignment(engine::TextAlign::Center);
    const Color3B ink = Setting::getColorLabel();
    line->setTextColor({ink.r, ink.g, ink.b, 200});
    line->setPosition(0.5f * w, y);
    menu.addChild(line);
}
