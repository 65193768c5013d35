// The screenshot tour's pictures of play feel: the hand of the first game halfway through its
// drag, a piece held where it would complete a row and a column at once, and the colour theme.
#include <engine/director.h>
#include <facades/setting.h>
#include <game/main_game.h>
#include <game/running_game.h>

#include "scene_probe.h"
#include "screenshot_walk.h"

namespace desktop {

void ScreenshotWalk::addFirstGameHintStage() {
    stages_.push_back({"the first game's hint", [this](int f) {
                           MainGame* game = runningMainGame();
                           if (!game || engine::director().isInTransition()) return false;
                           if (!game->firstGameHint.isShowing()) {
                               // A data folder that has seen a game before: nothing to show.
                               return f > 240;
                           }
                           // Halfway along the drag: faded in, pressed, 0.55 s on its way.
                           const auto hand = game->firstGameHint.hand();
                           if (hand->opacity() < 255 || hand->scale() > 0.86f) {
                               dragFrames_ = -1;
                               return false;
                           }
                           if (++dragFrames_ < 33) return false;
                           dragFrames_ = -1;
                           return shot("04a_first_game_hint");
                       }});
}

void ScreenshotWalk::addLandingPreviewStage() {
    stages_.push_back({"a landing preview", [this](int f) {
                           MainGame* game = runningMainGame();
                           if (!game) return false;
                           engine::Director& d = engine::director();
                           if (f == 0) {
                               // Row 4 open at columns 3 to 5 and column 3 open at rows 4 to 6: the
                               // corner of five in slot 1 closes both.
                               for (int row = 0; row < kBoardSize; ++row) {
                                   for (int column = 0; column < kBoardSize; ++column) {
                                       const bool inRow = row == 4 && (column < 3 || column > 5);
                                       const bool inColumn = column == 3 && (row < 4 || row > 6);
                                       const bool scattered = (row * 7 + column * 3) % 11 == 0 &&
                                                              row != 4 && column != 3 && row < 8;
                                       const bool filled = inRow || inColumn || scattered;
                                       game->rules.cell(row, column).value = filled ? 1 : 0;
                                       game->setCellImage(row, column, filled);
                                   }
                               }
                               const Color3B colour = Hinh::shapeColors[13];
                               game->rules.setMiniBlock(1, Hinh(13, colour.r, colour.g, colour.b),
                                                        true);
                               game->miniBlockRestored(1, true);
                               const PointF centre = game->rules.miniBlockLocations[1];
                               const engine::Vec2 grab{centre.x, centre.y};
                               // A little off the cell's corner, as a finger would be: the piece
                               // snaps. Held there for the picture, then dropped.
                               drag_.emplace(
                                   grab, 11, 8,
                                   [game, grab] {
                                       const PointF corner = game->rules.cellCorner(4, 3);
                                       return grab + (engine::Vec2{corner.x + 9, corner.y + 12} -
                                                      game->miniBlockNodes[1]->position());
                                   },
                                   6);
                               return false;
                           }
                           if (f >= 5 && drag_ && drag_->step(d)) drag_.reset();
                           if (f == 30 && !shot("04b_landing_preview")) return false;
                           // The lines' ripple is over before the next stage lays out its own
                           // board.
                           return f >= 31 + 60;
                       }});
}

void ScreenshotWalk::addColourThemeStage() {
    stages_.push_back(
        {"the colour theme", [this](int f) {
             MainGame* game = runningMainGame();
             if (!game) return false;
             engine::Director& d = engine::director();
             BoardRules& rules = game->rules;
             const PointF centre = rules.miniBlockLocations[2];
             const engine::Vec2 grab{centre.x, centre.y};
             if (f == 0) {
                 // The game as it is, put back afterwards: the stages after this
                 // one picture the same game as without it.
                 themeBoard_.clear();
                 for (const BoardCell& cell : rules.board) themeBoard_.push_back(cell.value);
                 for (int slot = 0; slot < kTraySlots; ++slot) {
                     themeTray_[slot] = {rules.miniBlocks[slot].getShapeIndex(),
                                         rules.miniBlockVisible[slot]};
                 }
                 // Each piece in its own colour: a corner of five on the board
                 // (drawn as its drop draws it), a square in the tray, and a bar
                 // lifted over the board with its shadow.
                 Setting::getInstance()->setThemeType(kThemeColours);
                 const int shapes[kTraySlots] = {13, 17, 2};
                 for (int slot = 0; slot < kTraySlots; ++slot) {
                     rules.setMiniBlock(slot, Hinh(shapes[slot], 0, 0, 0), slot > 0);
                     game->miniBlockRestored(slot, slot > 0);
                 }
                 rules.selectedMiniBlock = 0;
                 for (int row = 0; row < kBoardSize; ++row) {
                     for (int column = 0; column < kBoardSize; ++column) {
                         const bool filled = row < kShapeBox && column < kShapeBox &&
                                             rules.miniBlockCells[0][row * kShapeBox + column] == 1;
                         rules.cell(row, column).value = filled ? 1 : 0;
                         game->setCellImage(row, column, filled);
                     }
                 }
                 rules.selectedMiniBlock = kNoSlot;
                 return false;
             }
             // Picked up, held over the board, and let go where it was picked,
             // so it goes back to the tray and nothing is scored.
             if (f == 5) d.injectTouchBegan(grab);
             if (f == 17) {
                 const PointF corner = rules.cellCorner(6, 4);
                 d.injectTouchMoved(grab + (engine::Vec2{corner.x, corner.y} -
                                            game->miniBlockNodes[2]->position()));
             }
             if (f == 30 && !shot("04c_colour_theme")) return false;
             if (f == 31) {
                 d.injectTouchMoved(grab);
                 d.injectTouchEnded(grab);
             }
             if (f < 45) return false;
             Setting::getInstance()->setThemeType(kThemeClassic);
             for (int i = 0; i < kBoardCells; ++i) {
                 rules.board[i].value = themeBoard_[i];
                 game->setCellImage(i / kBoardSize, i % kBoardSize, themeBoard_[i] == 1);
             }
             for (int slot = 0; slot < kTraySlots; ++slot) {
                 rules.setMiniBlock(slot, Hinh(themeTray_[slot].first, 0, 0, 0),
                                    themeTray_[slot].second);
                 game->miniBlockRestored(slot, themeTray_[slot].second);
             }
             return true;
         }});
}

}  // namespace desktop
