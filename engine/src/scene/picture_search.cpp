#include "engine/picture_search.h"

#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/widgets.h"
#include "picture_index.h"

namespace engine {

namespace {

bool withinScene(const Node& node, const Node* scene) {
    const Node* n = &node;
    while (n->parent()) n = n->parent();
    return n == scene;
}

std::optional<Vec2> shownCentre(const Node& node, const Size& visible) {
    if (node.displayedOpacity() == 0) return std::nullopt;
    const Size size = node.contentSize();
    const Vec2 centre = node.convertToWorldSpace({size.width / 2, size.height / 2});
    // Buttons parked off screen (a hidden menu's) cannot be pressed.
    if (centre.x < 0 || centre.y < 0 || centre.x > visible.width || centre.y > visible.height)
        return std::nullopt;
    return centre;
}

// Every node in drawing order: for the rare picture shown more than once, where the topmost
// one counts.
std::optional<Vec2> searchTree(Scene& scene, const std::string& name, const Size& visible) {
    std::optional<Vec2> found;
    scene.walkInDrawOrder(
        [&](Node& node) {
            // A button draws its picture itself; a sprite item holds sprites as children.
            const Sprite* sprite = dynamic_cast<Sprite*>(&node);
            if (auto* button = dynamic_cast<Button*>(&node)) sprite = button->shownPicture().get();
            if (!sprite || !sprite->spriteFrame() || sprite->spriteFrame()->name != name) return;
            // Drawing order: a later match lies on top.
            if (auto centre = shownCentre(node, visible)) found = centre;
        },
        true);
    return found;
}

}  // namespace

std::optional<Vec2> findShownPicture(const std::string& name) {
    auto scene = director().runningScene();
    if (!scene) return std::nullopt;
    const Size visible = director().designSize();
    // A button shows its picture as a visible child sprite at its centre, so the sprites
    // holding the picture are where it can show.
    std::optional<Vec2> found;
    int shown = 0;
    for (const Sprite* sprite : detail::spritesHolding(name)) {
        if (!withinScene(*sprite, scene.get()) || !sprite->isVisibleInTree()) continue;
        if (auto centre = shownCentre(*sprite, visible)) {
            found = centre;
            ++shown;
        }
    }
    if (shown > 1) return searchTree(*scene, name, visible);
    return found;
}

}  // namespace engine
