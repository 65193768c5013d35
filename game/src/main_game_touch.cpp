// Picking up, dragging and dropping a tray piece; swipes while the tutorial shows.
#include <ads/ad_manager.h>
#include <engine/actions.h>
#include <facades/setting.h>

#include "game/instruction_layer.h"
#include "game/main_game.h"

namespace {

PointF toPoint(engine::Vec2 v) {
    return {v.x, v.y};
}

}  // namespace

// Returning true claims the touch, so its later moves and its end arrive here too. While the
// tutorial shows, only the start of the swipe is noted; while a piece is held, a second finger is
// refused, so it cannot change the selected slot.
bool MainGame::onTouchBegan(const engine::Touch& touch) {
    if (rules.gameState == kGameLost) return false;
    if (isTutorialShown) {
        swipeStart = toPoint(touch.location);
        return true;
    }
    if (isPauseMenuShown || rules.isDragging) return false;

    touchDownPoint = toPoint(touch.location);
    const std::uint8_t slot = touchChecking(touchDownPoint);
    // Written even when no piece was hit: a value of kTraySlots or more makes the move and end
    // handlers leave the pieces alone.
    rules.selectedMiniBlock = slot;
    if (slot < kTraySlots) pickUpMiniBlock(slot, touch.location);
    return true;
}

void MainGame::onTouchMoved(const engine::Touch& touch) {
    // Moves by the finger's step, not to its position, so the piece keeps the distance above the
    // finger that the pick-up gave it.
    moveMiniBlock(touch.delta());
}

void MainGame::onTouchEnded(const engine::Touch& touch) {
    if (isTutorialShown) {
        // A swipe to the left turns to the next page and one to the right to the previous. Equal
        // x, as with a plain tap, does neither.
        if (touch.location.x < swipeStart.x) {
            tutorialLayer->onNext(nullptr);
        } else if (touch.location.x > swipeStart.x) {
            tutorialLayer->onPrevious(nullptr);
        }
        return;
    }
    if (isPauseMenuShown) return;

    const std::uint8_t slot = rules.selectedMiniBlock;
    if (slot < kTraySlots && miniBlockNodes[slot]) {
        const PointF end = toPoint(touch.location);
        // Released exactly where it went down, the touch was a tap and the piece goes home without
        // being tried on the board. Any other release tries it at the node's own position, not at
        // the finger's.
        if (end.x == touchDownPoint.x && end.y == touchDownPoint.y) {
            returnMiniBlock();
        } else {
            dropMiniBlock(toPoint(miniBlockNodes[slot]->position()));
        }
    }
    endMove();
}

void MainGame::onTouchCancelled(const engine::Touch&) {
    if (isTutorialShown || !rules.isDragging) return;
    // returnMiniBlock finds the piece through selectedMiniBlock, so the slot may be cleared only
    // after it.
    returnMiniBlock();
    rules.selectedMiniBlock = kNoSlot;
    endMove();
}

bool MainGame::pickUpMiniBlock(std::uint8_t slot, engine::Vec2 grip) {
    // Checked before anything is changed, so a false result leaves the selection and the drag
    // state as they were.
    if (slot >= kTraySlots || !miniBlockNodes[slot] || !rules.miniBlockVisible[slot]) return false;
    rules.selectedMiniBlock = slot;
    rules.isDragging = true;
    firstGameHint.pieceHeld();
    Setting::getInstance()->playEffect("blockchoose2.wav");
    const auto& node = miniBlockNodes[slot];
    // A piece still on its way back to its slot (sent back a moment ago, or held mid-way while
    // the game was in the background) rises from the slot: a lift from wherever it was would
    // end away from the finger.
    node->stopAllActions();
    const PointF home = rules.trayPosition(slot);
    node->setPosition(home.x, home.y);
    node->setScale(1.0f);
    setLifted(*node, true);
    // The move is the way from the slot to the finger, less the anchor's offset in the box, plus
    // the lift. With home at (100, 50), the grip at (130, 90), an anchor offset of (20, 30) and a
    // total lift of 60, it is (10, 70), and the piece ends at (110, 120).
    const AnchorPoint anchor = rules.miniBlockAnchors[slot];
    // At full size the centre of the piece's box ends up this far above the finger.
    const engine::Vec2 by = grip - node->position() -
                            engine::Vec2{anchor.x * kPickedBox, anchor.y * kPickedBox} +
                            engine::Vec2{0, miniBlockLift[slot] + kPickedLift};
    // The action moves the node without going through moveMiniBlock, so the preview has to be
    // refreshed once it is done; otherwise a finger held still would show none.
    node->runAction(
        engine::actions::sequence({engine::actions::spawn({engine::actions::scaleTo(0.1f, 2.0f),
                                                           engine::actions::moveBy(0.1f, by)}),
                                   engine::actions::call([this] { refreshLandingPreview(); })}));
    return true;
}

void MainGame::moveMiniBlock(engine::Vec2 by) {
    const std::uint8_t slot = rules.selectedMiniBlock;
    if (slot >= kTraySlots || !miniBlockNodes[slot]) return;
    const auto& node = miniBlockNodes[slot];
    engine::Vec2 next = node->position() + by;
    // The piece may not be dragged down over the banner.
    const float floor = static_cast<float>(AdManager::GetInstance()->GetBannerMaxY());
    // With the floor at 100, a piece at 120 moved by -50 stops at 100. The 30 cut off are not
    // remembered, so the piece rises again as soon as the finger does.
    if (next.y < floor) next.y = floor;
    node->setPosition(next);
    refreshLandingPreview();
}

bool MainGame::dropMiniBlock(PointF corner) {
    const std::uint8_t slot = rules.selectedMiniBlock;
    if (slot >= kTraySlots || !miniBlockNodes[slot]) return false;
    // A quick drop can come while the lift is still running; left alone, that would go on moving
    // and scaling the piece.
    miniBlockNodes[slot]->stopAllActions();
    showRefused(slot, false);
    setLifted(*miniBlockNodes[slot], false);
    if (ruleChecking(corner)) {
        firstGameHint.piecePlaced();
        Setting::getInstance()->playEffect("blockchoose.wav");
        return true;
    }
    // A refused piece is sent home before the selection is cleared. After an accepted one,
    // selectedMiniBlock is left as ruleChecking leaves it.
    sendBack(slot);
    rules.selectedMiniBlock = kNoSlot;
    Setting::getInstance()->playEffect("blockwrong.wav");
    return false;
}

void MainGame::returnMiniBlock() {
    const std::uint8_t slot = rules.selectedMiniBlock;
    if (slot >= kTraySlots || !miniBlockNodes[slot]) return;
    miniBlockNodes[slot]->stopAllActions();
    Setting::getInstance()->playEffect("blockwrong.wav");
    sendBack(slot);
}

void MainGame::endMove() {
    landingPreview_.hide();
    // Looked at before rules.moveEnded() is told, so the count depends on the drag as it stood.
    // Touches that picked up nothing are not counted.
    if (rules.isDragging) ++pieceMovesEnded_;
    rules.moveEnded();
    firstGameHint.moveEnded();
}

// Callers must have checked the slot and its node and stopped the node's actions, or a lift still
// running would pull against this return. Position and scale run side by side, undoing the
// doubling from the pick-up.
void MainGame::sendBack(int slot) {
    showRefused(slot, false);
    setLifted(*miniBlockNodes[slot], false);
    const PointF home = rules.trayPosition(slot);
    miniBlockNodes[slot]->runAction(engine::actions::spawn(
        {engine::actions::moveTo(0.1f, {home.x, home.y}), engine::actions::scaleTo(0.1f, 1.0f)}));
}

void MainGame::showRefused(int slot, bool refused) {
    // One flag serves the whole tray, since only one piece is held at a time. It has to be back to
    // false before another piece is picked up, or that piece's first refusal would look as if
    // already shown; dropMiniBlock and sendBack see to that. The early return also spares a
    // repaint when nothing has changed.
    if (refused == refusedShown_ || slot < 0 || slot >= kTraySlots || !miniBlockNodes[slot]) return;
    refusedShown_ = refused;
    setRefused(*miniBlockNodes[slot], slotLook(slot), refused);
}
