// The game screen's side of the landing preview: asked whenever the picked piece moves.
#include <facades/setting.h>

#include "game/main_game.h"

void MainGame::refreshLandingPreview() {
    const std::uint8_t slot = rules.selectedMiniBlock;
    if (!rules.isDragging || slot >= kTraySlots || !miniBlockNodes[slot]) {
        landingPreview_.hide();
        return;
    }
    // A piece held with the keys always sits over the board, on the cell the keys chose: where
    // the rules would not take it there, it says so (a drag may be anywhere on its way, so it
    // only loses its preview). Shown whatever the preview switch says.
    if (keyboard.isHolding()) {
        const PointF corner = rules.cellCorner(keyboard.row(), keyboard.column());
        showRefused(slot, !rules.landingAt(corner).allowed);
    }
    if (!Setting::getInstance()->isLandingPreviewEnable()) {
        landingPreview_.hide();
        return;
    }
    const engine::Vec2 at = miniBlockNodes[slot]->position();
    landingPreview_.update(rules, {at.x, at.y}, slotLook(slot));
}
