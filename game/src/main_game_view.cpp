// What the rules ask the screen to show: dealt and restored pieces, filled and clearing cells,
// the score, the bonus labels and the new-best badge.
#include <ads/ad_manager.h>
#include <app/my_helper.h>
#include <engine/actions.h>
#include <engine/clock.h>
#include <engine/director.h>
#include <engine/log.h>
#include <facades/setting.h>
#include <stats/local_leaderboard.h>
#include <stats/stats_helper.h>

#include "game/main_game.h"
#include "score/score.h"
#include "screen_parts.h"

namespace act = engine::actions;

// Replaces the slot's node with a newly drawn piece and slides it to its tray position. A slot
// outside the tray is ignored.
void MainGame::miniBlockDealt(int slot) {
    if (slot < 0 || slot >= kTraySlots) return;
    const engine::Size visible = engine::director().designSize();
    // The previous tray's node is hidden by now; nothing refers to it any more.
    if (miniBlockNodes[slot]) miniBlockNodes[slot]->removeFromParent();
    auto node = miniBlockDraw(static_cast<unsigned char>(slot), kMiniBlockScale);
    miniBlockNodes[slot] = node;
    addChild(node, 2);
    // They come in from beyond the right edge, the first one fastest.
    static constexpr float kStartX[kTraySlots] = {1.0f, 1.5f, 3.0f};
    node->setPosition(kStartX[slot] * visible.width, 40);
    const PointF home = rules.trayPosition(slot);
    // Slot 0 takes 0.1 s and slot 2 takes 0.3 s. With a width of 640 they start at x 640 and 1920.
    node->runAction(act::moveTo(0.1f * static_cast<float>(slot + 1), {home.x, home.y}));
}

// Puts the piece straight in its place without a slide. A piece that has left the tray still gets
// a node, only hidden, and saveGameData() reads that visibility to record whether the slot is in
// the tray.
void MainGame::miniBlockRestored(int slot, bool inTray) {
    if (slot < 0 || slot >= kTraySlots) return;
    if (miniBlockNodes[slot]) miniBlockNodes[slot]->removeFromParent();
    auto node = miniBlockDraw(static_cast<unsigned char>(slot), kMiniBlockScale);
    miniBlockNodes[slot] = node;
    node->setVisible(inTray);
    const PointF home = rules.trayPosition(slot);
    node->setPosition(home.x, home.y);
    addChild(node, 2);
}

// Hides the node instead of removing it; it stays in its slot until the next piece is dealt or
// restored there.
void MainGame::hideMiniBlock(int slot) {
    if (slot >= 0 && slot < kTraySlots && miniBlockNodes[slot])
        miniBlockNodes[slot]->setVisible(false);
}

// Cells are stored row by row: on a board 10 wide, row 2 and column 3 give index 23. The index is
// not checked, so row and column must lie on the board.
void MainGame::setCellImage(int row, int column, bool filled) {
    const int index = row * kBoardSize + column;
    const std::uint8_t slot = rules.selectedMiniBlock;
    // The rules fill the cells of a drop while the dropped piece is still the selected one.
    cellShapes_[index] = static_cast<std::int8_t>(
        filled && slot < kTraySlots ? rules.miniBlocks[slot].getShapeIndex() : -1);
    if (!filled) {
        if (const auto& image = cellImages[index]) {
            // Without a picture the cell is skipped by applyTheme(), and its own tint comes back
            // for the empty square.
            image->clearPicture();
            image->setColor(cellTints_[index]);
        }
        return;
    }
    drawCell(index);
}

void MainGame::drawCell(int index) {
    const auto& image = cellImages[index];
    if (!image) return;
    const PieceLook look = cellShapes_[index] < 0 ? pieceLook(kThemeClassic, 0)
                                                  : pieceLook(currentTheme(), cellShapes_[index]);
    image->setFrame(look.frame);
    // The classic frame takes the tint kept for this cell, since pieceLook() supplies no
    // meaningful colour with it; the other frame takes the colour of the shape.
    image->setColor(look.frame == kClassicBlockFrame ? cellTints_[index] : look.colour);
}

// Repaints the existing sprites in place, so positions, visibility and running actions are left
// alone. Empty cells have no picture and are passed over.
void MainGame::applyTheme() {
    for (int index = 0; index < kBoardCells; ++index) {
        if (cellImages[index] && cellImages[index]->hasPicture()) drawCell(index);
    }
    for (int slot = 0; slot < kTraySlots; ++slot) {
        if (!miniBlockNodes[slot]) continue;
        const PieceLook look = slotLook(slot);
        for (const auto& child : miniBlockNodes[slot]->children()) {
            auto* cell = dynamic_cast<engine::Sprite*>(child.get());
            if (!cell) continue;
            cell->setFrame(look.frame);
            // Other children, such as a lift shadow, get the new frame but keep their own colour.
            if (child->name() == kPieceCellName) cell->setColor(look.colour);
        }
    }
}

// Must be followed by cellClearGrow() for the same cell: setCellImage() does not reset the scale,
// so a piece dropped there later would be drawn at a fifth of its size.
void MainGame::cellClearShrink(int row, int column) {
    if (const auto& image = cellImages[row * kBoardSize + column])
        image->runAction(act::scaleTo(kClearShrink, 0.2f));
}

void MainGame::cellClearGrow(int row, int column) {
    if (const auto& image = cellImages[row * kBoardSize + column])
        image->runAction(act::scaleTo(kClearGrow, 1.0f));
}

void MainGame::scoreUpdate() {
    Score* score = Score::getInstance();
    const std::string text = scoreText(score->getCurrentScore());
    if (currentScoreLabel) currentScoreLabel->setString(text);
    // While the running score is above the stored best, the best label follows it.
    if (score->getCurrentScore() > score->getBestScore() && bestScoreLabel)
        bestScoreLabel->setString(text);
    Setting::getInstance()->playEffect("score1.wav");
}

void MainGame::showBonusLabel(float delay) {
    const engine::Size visible = engine::director().designSize();
    auto label = engine::Label::make("fonts/HelveticaNeue-Light.ttf", 90, "+100");
    label->setAlignment(engine::TextAlign::Center);
    label->setTextColor({255, 255, 0, 255});
    label->setPosition(0.5f * visible.width, 0.625f * visible.height);
    addChild(label);
    // After the delay the label rises from 62.5% to 75% of the height and doubles in size within 2
    // s. The fade takes 3 s, so about a third of the opacity is left when the movement stops.
    label->runAction(act::sequence(
        {act::delay(delay),
         act::spawn({act::moveTo(2.0f, {0.5f * visible.width, 0.75f * visible.height}),
                     act::scaleTo(2.0f, 2.0f), act::fadeTo(3.0f, 0)})}));
}

void MainGame::playBonusSound() {
    Setting::getInstance()->playEffect("bonus.wav");
}

// The statistics get every score passed in; the local leaderboard gets it too, with the current
// time, when one is active.
void MainGame::recordFinishedGame(int score) {
    StatsHelper::getInstance()->addNewScore(score);
    if (stats::LocalLeaderboard* board = stats::LocalLeaderboard::active())
        board->record(score, engine::clock().nowSeconds());
}

void MainGame::passBestScore(const engine::CustomEvent&) {
    const engine::Size visible = engine::director().designSize();
    Setting::getInstance()->bestScorePassed = true;
    auto badge = MyHelper::getSFN("ic_new_high_score.png");
    badge->setName("newBestBadge");
    badge->setPosition(visible.width / 2, visible.height / 2 + 350);
    addChild(badge, 1000);
    // The rise ends after 1 s, but the group lasts as long as its 2 s fade, so the badge is
    // removed only once it is invisible.
    badge->runAction(act::sequence(
        {act::spawn({act::moveBy(1.0f, {0, 50}), act::fadeTo(2.0f, 0)}), act::removeSelf()}));
}
