// The text and plate of the program's notices (the toast and the save notice): white, centred
// text wrapped to the design width less `margin` on each side, so it never runs off the window.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include <engine/director.h>
#include <engine/label.h>
#include <engine/scene.h>
#include <engine/text_wrap.h>

namespace desktop {

inline std::shared_ptr<engine::Label> noticeLabel(const std::string& text, float fontSize,
                                                  float margin) {
    constexpr const char* kFont = "RobotoSlab-Regular.ttf";
    const float width = engine::director().designSize().width - 2 * margin;
    auto label =
        engine::Label::make(kFont, fontSize, engine::wrapToWidth(text, width, kFont, fontSize));
    label->setTextColor({255, 255, 255, 255});
    label->setAlignment(engine::TextAlign::Center);
    label->setAnchorPoint({0.5f, 0.5f});
    return label;
}

// A plate of `color` around `label`, `padding` wider and taller than its text (never wider than
// the design width), the label centred on it. The caller places the plate.
inline std::shared_ptr<engine::ColorLayer> noticePlate(std::shared_ptr<engine::Label> label,
                                                       engine::Size padding, engine::Color4 color) {
    const engine::Size text = label->contentSize();
    const engine::Size box{
        std::min(engine::director().designSize().width, text.width + padding.width),
        text.height + padding.height};
    auto plate = std::make_shared<engine::ColorLayer>(color, box);
    label->setPosition(box.width / 2, box.height / 2);
    plate->addChild(label);
    return plate;
}

}  // namespace desktop
