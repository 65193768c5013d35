#include "engine/picture_search.h"

#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/widgets.h"

namespace engine {

std::optional<Vec2> findShownPicture(const std::string& name) {
    auto scene = director().runningScene();
    if (!scene) return std::nullopt;
    std::optional<Vec2> found;
    const Size visible = director().visibleSize();
    scene->walkInDrawOrder(
        [&](Node& node) {
            // A button draws its picture itself; a sprite item holds sprites as children.
            const Sprite* sprite = dynamic_cast<Sprite*>(&node);
            if (auto* button = dynamic_cast<Button*>(&node)) sprite = button->shownPicture().get();
            if (!sprite || !sprite->spriteFrame() || sprite->spriteFrame()->name != name) return;
            if (node.displayedOpacity() == 0) return;
            const Size size = node.contentSize();
            const Vec2 centre = node.convertToWorldSpace({size.width / 2, size.height / 2});
            // Buttons parked off screen (a hidden menu's) cannot be pressed.
            if (centre.x < 0 || centre.y < 0 || centre.x > visible.width ||
                centre.y > visible.height)
                return;
            // Drawing order: a later match lies on top.
            found = centre;
        },
        true);
    return found;
}

}  // namespace engine
