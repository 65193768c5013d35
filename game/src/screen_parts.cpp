/*
 * Scales a background picture to cover the design area and turns a score into text.
 */
#include "screen_parts.h"

#include <algorithm>
#include <cstdio>

#include <engine/director.h>

std::shared_ptr<engine::Sprite> makeCoveringBackground(const std::string& file) {
    const engine::Size visible = engine::director().designSize();
    auto background = engine::Sprite::fromFile(file);
    const engine::Size size = background->contentSize();
    if (size.width > 0 && size.height > 0) {
        // The larger ratio leaves no gap on either side: a 640 by 640 picture on a 640 by 960 area
        // gets max(1, 1.5) = 1.5. The size check above avoids dividing by zero.
        background->setScale(std::max(visible.width / size.width, visible.height / size.height));
    }
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    return background;
}

std::string scoreText(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}
