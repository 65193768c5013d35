/*
 * Shows where a held piece would land: ghosts of its cells on the board, and glowing bars over the
 * rows and columns it would complete. landingCells works out the cells and lines, update compares
 * them with what is on screen and calls draw only on a change, and hide clears the record along
 * with the nodes, so the next landing counts as new. The nodes are made once, on the first draw,
 * and from then on are only moved, resized, recoloured and switched on or off.
 */
#include "game/landing_preview.h"

#include <app/my_helper.h>

#include "rules/full_lines.h"

namespace {

// A ghost of the block, and a cream glow that lights up the lines to be cleared, blocks and
// empty cells alike.
constexpr std::uint8_t kGhostOpacity = 130;
constexpr engine::Color4 kGlow{248, 236, 212, 110};

}  // namespace

// A landing that is not allowed, or a slot outside the tray, gives an empty result, which update
// draws as nothing at all. Cells are board positions: with the landing at row 3, column 4, the
// piece cell i = 1, j = 2 becomes (4, 6).
LandingCells landingCells(const BoardRules& rules, int slot, const Landing& landing) {
    LandingCells out;
    if (!landing.allowed || slot < 0 || slot >= kTraySlots) return out;
    for (int i = 0; i < kShapeBox; ++i) {
        for (int j = 0; j < kShapeBox; ++j) {
            if (rules.miniBlockCells[slot][i * kShapeBox + j] == 1)
                out.cells.emplace_back(landing.row + i, landing.column + j);
        }
    }
    // The rules' own answer, the one the clearing at the end of the move will act on.
    FullLines lines =
        linesAfterLanding(rules.board, rules.miniBlockCells[slot], landing.row, landing.column);
    out.rows = std::move(lines.rows);
    out.columns = std::move(lines.columns);
    return out;
}

void LandingPreview::update(const BoardRules& rules, PointF corner, const PieceLook& look) {
    const int slot = rules.selectedMiniBlock;
    LandingCells next = landingCells(rules, slot, rules.landingAt(corner));
    // Unchanged: no node is touched, so a still piece costs no drawing.
    if (next == shown_ && look.frame == look_.frame && look.colour == look_.colour) return;
    // draw reads shown_, so it has to be replaced before the call below.
    shown_ = std::move(next);
    if (look.frame != look_.frame || !(look.colour == look_.colour)) {
        look_ = look;
        // build reads look_ only when it makes the ghosts, so existing ones must be given a new
        // look here. Before the first draw the pointers are null and are skipped.
        for (const auto& ghost : ghosts_) {
            if (!ghost) continue;
            ghost->setFrame(look_.frame);
            ghost->setColor(look_.colour);
        }
    }
    draw(rules);
}

void LandingPreview::hide() {
    if (shown_.empty()) return;
    shown_ = {};
    for (const auto& ghost : ghosts_) {
        if (ghost) ghost->setVisible(false);
    }
    for (const auto& glow : glows_) {
        if (glow) glow->setVisible(false);
    }
}

void LandingPreview::build() {
    for (auto& glow : glows_) {
        glow = std::make_shared<engine::ColorLayer>(kGlow, engine::Size{kCellPitch, kCellPitch});
        glow->setVisible(false);
        layer_.addChild(glow, z_);
    }
    for (auto& ghost : ghosts_) {
        ghost = MyHelper::getSFN(look_.frame);
        ghost->setColor(look_.colour);
        ghost->setAnchorPoint({0, 0});
        ghost->setOpacity(kGhostOpacity);
        ghost->setVisible(false);
        layer_.addChild(ghost, z_);
    }
}

void LandingPreview::draw(const BoardRules& rules) {
    // build fills both arrays in one go, so the first ghost answers for all the nodes.
    if (!ghosts_[0]) build();
    for (std::size_t i = 0; i < ghosts_.size(); ++i) {
        // A piece of four cells uses ghosts 0 to 3; the later ones may still show an earlier piece
        // and are hidden.
        const bool used = i < shown_.cells.size();
        if (used) {
            const PointF at = rules.cellCorner(shown_.cells[i].first, shown_.cells[i].second);
            ghosts_[i]->setPosition(at.x, at.y);
        }
        ghosts_[i]->setVisible(used);
    }
    const float length = kCellPitch * static_cast<float>(kBoardSize);
    const PointF origin = rules.cellCorner(0, 0);
    // Rows and columns draw on one pool of bars, and next runs on from one loop to the other: one
    // row and two columns take bars 0, 1 and 2, and the last loop hides the rest. Lines beyond the
    // size of the pool get no bar.
    std::size_t next = 0;
    for (int row : shown_.rows) {
        if (next >= glows_.size()) break;
        auto& glow = glows_[next++];
        glow->setContentSize({length, kCellPitch});
        glow->setPosition(origin.x, rules.cellCorner(row, 0).y);
        glow->setVisible(true);
    }
    for (int column : shown_.columns) {
        if (next >= glows_.size()) break;
        auto& glow = glows_[next++];
        glow->setContentSize({kCellPitch, length});
        glow->setPosition(rules.cellCorner(0, column).x, origin.y);
        glow->setVisible(true);
    }
    for (; next < glows_.size(); ++next) glows_[next]->setVisible(false);
}

std::vector<std::shared_ptr<engine::Node>> LandingPreview::visibleParts() const {
    std::vector<std::shared_ptr<engine::Node>> parts;
    for (const auto& ghost : ghosts_) {
        if (ghost && ghost->isVisible()) parts.push_back(ghost);
    }
    for (const auto& glow : glows_) {
        if (glow && glow->isVisible()) parts.push_back(glow);
    }
    return parts;
}
