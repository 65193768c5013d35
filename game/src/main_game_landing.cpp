// The game screen's side of the landing preview: asked whenever the picked piece moves.
#include <facades/setting.h>

#include "game/main_game.h"

void MainGame::refreshLandingPreview() {
    const std::uint8_t slot = rules.selectedMiniBlock;
    if (!rules.isDragging || slot >= kTraySlots || !miniBlockNodes[slot] ||
        !Setting::getInstance()->isLandingPreviewEnable()) {
        landingPreview_.hide();
        return;
    }
    const engine::Vec2 at = miniBlockNodes[slot]->position();
    landingPreview_.update(rules, {at.x, at.y});
}
