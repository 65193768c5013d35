/*
 * Shows a new player how to place a piece: a hand drags a see-through copy of a tray piece to a
 * cell where it fits, over and over. slot_ holds the demonstrated piece and outlives the two
 * nodes, so holding a piece takes hand and ghost away, and a move that ends without a placement
 * brings them back. Placing a piece ends the hint and stores the flag that isDue reads.
 */
#include "game/first_game_hint.h"

#include <app/my_helper.h>
#include <engine/actions.h>
#include <engine/log.h>
#include <engine/store.h>

#include "game/main_game.h"
#include "score/score.h"

namespace act = engine::actions;

namespace {

// Above the tray pieces (z 2) and the board, below the pause menu and the tutorial.
constexpr int kHintZ = 5;
constexpr std::uint8_t kGhostOpacity = 150;

}  // namespace

// A best score above 0 also rules the hint out, so a player who has scored but has no stored flag
// does not get it.
bool FirstGameHint::isDue() {
    if (engine::store().getBool(kKeyFirstPiecePlaced, false)) return false;
    return Score::getInstance()->getBestScore() <= 0;
}

void FirstGameHint::show() {
    // The first slot whose piece fits; on a new board every piece does.
    const BoardRules& rules = game_.rules;
    // Stays -1 when no piece fits, which also keeps moveEnded from starting anything. Once set, it
    // ends the outer loop.
    slot_ = -1;
    for (int slot = 0; slot < kTraySlots && slot_ < 0; ++slot) {
        if (!rules.miniBlockVisible[slot] || !game_.miniBlockNodes[slot]) continue;
        for (int i = 0; i < kBoardCells; ++i) {
            if (rules.fixChecking(static_cast<unsigned char>(slot),
                                  static_cast<unsigned char>(i / kBoardSize),
                                  static_cast<unsigned char>(i % kBoardSize))) {
                slot_ = slot;
                break;
            }
        }
    }
    if (slot_ < 0) return;
    start();
}

void FirstGameHint::start() {
    stop();
    const BoardRules& rules = game_.rules;
    const int slot = slot_;
    // Where the piece lands: the fitting cell nearest the middle of the board.
    int row = 0, column = 0, best = 1 << 20;
    for (int r = 0; r < kBoardSize; ++r) {
        for (int c = 0; c < kBoardSize; ++c) {
            if (!rules.fixChecking(static_cast<unsigned char>(slot), static_cast<unsigned char>(r),
                                   static_cast<unsigned char>(c)))
                continue;
            // Squared distance from corner cell (3, 3), doubled per axis: (3, 3) gives 0, (0, 0)
            // gives 36 + 36 = 72. On a tie the strict comparison below keeps the first found, so
            // (2, 3) wins over (3, 2), both 4.
            const int d = (2 * r - 6) * (2 * r - 6) + (2 * c - 6) * (2 * c - 6);
            if (d < best) {
                best = d;
                row = r;
                column = c;
            }
        }
    }
    const PointF home = rules.trayPosition(slot);
    const PointF corner = rules.cellCorner(row, column);
    const PointF centre = rules.miniBlockLocations[slot];
    const AnchorPoint anchor = rules.miniBlockAnchors[slot];
    // The finger under a dragged piece, as the touch handling lifts it.
    const engine::Vec2 from{centre.x, centre.y};
    // The same sum as the grip in KeyboardControl::pick; the two have to change together.
    const engine::Vec2 to{
        corner.x + anchor.x * kPickedBox,
        corner.y + anchor.y * kPickedBox - game_.miniBlockLift[slot] - kPickedLift};

    ghost_ = game_.miniBlockDraw(static_cast<unsigned char>(slot), kMiniBlockScale);
    ghost_->setName("firstGameHintGhost");
    ghost_->setCascadeOpacity(true);
    ghost_->setOpacity(0);
    ghost_->setPosition(home.x, home.y);
    game_.addChild(ghost_, kHintZ);

    hand_ = MyHelper::getSFN("hint_hand.png");
    hand_->setName("firstGameHintHand");
    hand_->setAnchorPoint({0.5f, 0.88f});  // the fingertip
    hand_->setOpacity(0);
    hand_->setPosition(from);
    game_.addChild(hand_, kHintZ + 1);

    // Appear, press, drag along with the piece, let go; the same steps for hand and ghost.
    const float travel = 1.1f;
    // The steps before the last delay add up to 2.3 s here and in the ghost's loop, so the two
    // stay in step. A changed duration has to be matched in the other loop and in both closing
    // delays, and kHintLoop must not fall below 2.3.
    hand_->runAction(act::sequence(
        {act::delay(kHintStartDelay),
         act::repeatForever(act::sequence(
             {act::call([h = hand_.get(), from] { h->setPosition(from); }), act::fadeTo(0.3f, 255),
              act::scaleTo(0.15f, 0.85f), act::easeInOut(act::moveTo(travel, to), 2.0f),
              act::delay(0.25f), act::scaleTo(0.15f, 1.0f), act::fadeTo(0.35f, 0),
              act::delay(kHintLoop - 0.3f - 0.15f - travel - 0.25f - 0.15f - 0.35f)}))}));
    ghost_->runAction(act::sequence(
        {act::delay(kHintStartDelay),
         act::repeatForever(act::sequence(
             {act::call([g = ghost_.get(), home] {
                  // The last round left the ghost on the board at scale 2, so both are put back
                  // while it is faded out.
                  g->setPosition(home.x, home.y);
                  g->setScale(1.0f);
              }),
              act::delay(0.3f), act::fadeTo(0.15f, kGhostOpacity),
              act::spawn({act::easeInOut(act::moveTo(travel, {corner.x, corner.y}), 2.0f),
                          act::scaleTo(0.1f, 2.0f)}),
              act::delay(0.25f), act::fadeTo(0.5f, 0),
              act::delay(kHintLoop - 0.3f - 0.15f - travel - 0.25f - 0.5f)}))}));
}

// Leaves slot_ alone, so that start can show the same piece again.
void FirstGameHint::stop() {
    if (hand_) hand_->removeFromParent();
    if (ghost_) ghost_->removeFromParent();
    hand_.reset();
    ghost_.reset();
}

bool FirstGameHint::isShowing() const {
    return hand_ != nullptr;
}

void FirstGameHint::pieceHeld() {
    if (hand_) stop();
}

void FirstGameHint::moveEnded() {
    if (slot_ >= 0 && !hand_) start();
}

// Clearing slot_ makes a later moveEnded do nothing. Without a hint under way the flag is not
// written.
void FirstGameHint::piecePlaced() {
    if (slot_ < 0) return;
    stop();
    slot_ = -1;
    engine::KeyValueStore& store = engine::store();
    store.setBool(kKeyFirstPiecePlaced, true);
    store.flush();
}
