#include "scene_probe.h"

#include <engine/director.h>
#include <engine/sprite.h>
#include <engine/texture.h>
#include <engine/widgets.h>
#include <game/main_game.h>
#include <score/score.h>
#include <tracking/tracking_manager.h>

namespace desktop {

MainGame* runningGameLayer() {
    auto scene = engine::director().runningScene();
    if (!scene) return nullptr;
    return dynamic_cast<MainGame*>(scene->childByTag(GameLayerHooks::kTag).get());
}

std::optional<engine::Vec2> findPicture(const std::string& name) {
    auto scene = engine::director().runningScene();
    if (!scene) return std::nullopt;
    std::optional<engine::Vec2> found;
    const engine::Size visible = engine::director().visibleSize();
    scene->walkInDrawOrder(
        [&](engine::Node& node) {
            // A button draws its picture itself; a sprite item holds sprites as children.
            const engine::Sprite* sprite = dynamic_cast<engine::Sprite*>(&node);
            if (auto* button = dynamic_cast<engine::Button*>(&node)) {
                sprite = button->shownPicture().get();
            }
            if (!sprite || !sprite->spriteFrame() || sprite->spriteFrame()->name != name) return;
            if (node.displayedOpacity() == 0) return;
            const engine::Size size = node.contentSize();
            const engine::Vec2 centre = node.convertToWorldSpace({size.width / 2, size.height / 2});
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

std::string currentScreenName() {
    return TrackingManager::GetInstance()->GetCurrentSceneName();
}

std::string describeGame(const MainGame& game) {
    std::string line = "board=";
    for (const BoardCell& cell : game.rules.board) line += cell.value == 1 ? '1' : '0';
    line += " tray=";
    for (int slot = 0; slot < kTraySlots; ++slot) {
        if (slot > 0) line += ',';
        line += std::to_string(game.rules.miniBlocks[slot].getShapeIndex()) + ":" +
                (game.rules.miniBlockVisible[slot] ? "1" : "0");
    }
    line += " score=" + std::to_string(Score::getInstance()->getCurrentScore());
    return line;
}

}  // namespace desktop
