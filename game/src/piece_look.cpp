/*
 * Chooses the frame and colour of a piece from the theme and its shape index, builds cell sprites
 * with that look, and switches the shadow and refusal colour of a finished piece by finding its
 * children by name.
 */
#include "game/piece_look.h"

#include <app/my_helper.h>
#include <facades/setting.h>

#include "rules/hinh.h"

PieceLook pieceLook(int theme, int shapeIndex) {
    // The index check also keeps the colour table from being read outside its bounds; -1 falls
    // back to the classic frame.
    if (theme != kThemeColours || shapeIndex < 0 || shapeIndex >= kShapeCount)
        return {kClassicBlockFrame, engine::Color3{}};
    const Color3B c = Hinh::shapeColors[shapeIndex];
    return {kPlainBlockFrame, engine::Color3{c.r, c.g, c.b}};
}

int currentTheme() {
    return Setting::getInstance()->getThemeType();
}

std::shared_ptr<engine::Sprite> makePieceCell(const PieceLook& look) {
    auto cell = MyHelper::getSFN(look.frame);
    cell->setAnchorPoint({0, 0});
    cell->setColor(look.colour);
    return cell;
}

void setLifted(engine::Node& piece, bool lifted) {
    for (const auto& child : piece.children()) {
        if (child->name() == kLiftShadowName) child->setVisible(lifted);
    }
}

// Calling it again with refused false and the same look restores the colour.
void setRefused(engine::Node& piece, const PieceLook& look, bool refused) {
    for (const auto& child : piece.children()) {
        if (child->name() == kPieceCellName)
            child->setColor(refused ? kRefusedColour : look.colour);
    }
}
