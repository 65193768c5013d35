// The landing preview of a dragged piece: a ghost of the block on the cells it would fill and a
// glow over the rows and columns it would complete, shown only where a drop would be taken.
// It asks the rules' own landing test, so it never promises what the drop refuses. Its nodes are
// made at the first drag and only change when the landing changes; nothing runs while no piece
// is dragged. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include <engine/node.h>
#include <engine/scene.h>
#include <engine/sprite.h>

#include "game/piece_look.h"
#include "rules/board_rules.h"

// What a landing would change on the board.
struct LandingCells {
    std::vector<std::pair<int, int>> cells;  // (row, column) the piece would fill, in row order
    std::vector<int> rows;                   // rows it would complete, bottom to top
    std::vector<int> columns;                // columns it would complete, left to right
    bool empty() const { return cells.empty(); }
    bool operator==(const LandingCells&) const = default;
};

// The cells and completed lines of the piece of `slot` landing at `landing`; empty when the
// landing is not allowed.
LandingCells landingCells(const BoardRules& rules, int slot, const Landing& landing);

class LandingPreview {
public:
    // Draws into `layer` at z-order `z`: above the board's cells, below the tray pieces.
    LandingPreview(engine::Node& layer, int z) : layer_(layer), z_(z) {}

    // Shows what the selected piece would do dropped with its box corner at `corner`; hides
    // the preview when it would not be taken there. The ghost takes the piece's `look`.
    void update(const BoardRules& rules, PointF corner, const PieceLook& look);
    void hide();

    // What is shown now (empty: nothing).
    const LandingCells& shown() const { return shown_; }
    bool isShowing() const { return !shown_.empty(); }
    // The drawn parts, for tests and pictures: ghosts first, then line glows.
    std::vector<std::shared_ptr<engine::Node>> visibleParts() const;

private:
    void build();
    void draw(const BoardRules& rules);

    engine::Node& layer_;
    int z_;
    LandingCells shown_;
    PieceLook look_{kClassicBlockFrame, {}};
    // A piece has at most 9 cells; one move completes at most 5 rows and 5 columns.
    std::array<std::shared_ptr<engine::Sprite>, 9> ghosts_{};
    std::array<std::shared_ptr<engine::ColorLayer>, 10> glows_{};
};
