// Building the game screen: the scene for a new or a restored game, the fixed parts, the buttons,
// the score board, the board and the drawing of a tray piece.
#include "game/main_game.h"

#include <ads/ad_manager.h>
#include <app/my_helper.h>
#include <engine/director.h>
#include <engine/scheduler.h>
#include <facades/leader_board.h>
#include <facades/setting.h>
#include <facades/utility.h>
#include <tracking/tracking_manager.h>

#include "game/instruction_layer.h"
#include "game/main_game_ui.h"
#include "score/score.h"
#include "screen_parts.h"
#include "stats/lose_scene.h"

namespace {

engine::Color3 toColor3(Color3B c) {
    return {c.r, c.g, c.b};
}

}  // namespace

// rules is given parts of rulesBindings, so rulesBindings must be declared before it in the class:
// members are initialised in the order of declaration, whatever the order written here.
MainGame::MainGame()
    : rulesBindings(engine::mainScheduler()),
      rules(engine::director().designSize().width, engine::director().designSize().height,
            rulesBindings.steps, rulesBindings.flags, rulesBindings.score, *this) {}

MainGame::~MainGame() {
    // The listener's callback holds a bare pointer to this layer, so it must not outlive it. An id
    // of 0 means init never registered one.
    if (bestScoreListener_ != 0) engine::eventDispatcher().removeListener(bestScoreListener_);
    rules.settleLostGame();
}

// Starts a new game. The score is reset before scoreInit, which writes the current score into its
// label, and init comes before createMenu and scoreInit, which both read the topInset it sets.
std::shared_ptr<engine::Scene> MainGame::createScene() {
    auto scene = std::make_shared<engine::Scene>();
    auto layer = std::make_shared<MainGame>();
    layer->init();
    layer->setTag(GameLayerHooks::kTag);
    Score::getInstance()->resetCurrentScore();
    layer->createMenu();
    layer->scoreInit();
    layer->mainBlockInit();
    layer->miniBlocksInit();
    if (FirstGameHint::isDue()) layer->firstGameHint.show();
    scene->addChild(layer);
    return scene;
}

// Restores a saved game. Unlike createScene it neither resets the score nor sets up an empty board
// and a new tray itself; that is left to loadGameData, which runs once the menu and the score
// board exist.
std::shared_ptr<engine::Scene> MainGame::createScene2() {
    auto scene = std::make_shared<engine::Scene>();
    auto layer = std::make_shared<MainGame>();
    layer->init();
    layer->setTag(GameLayerHooks::kTag);
    layer->scoreInit();
    layer->createMenu();
    layer->loadGameData();
    scene->addChild(layer);
    return scene;
}

bool MainGame::init() {
    const engine::Size visible = engine::director().designSize();
    const float w = visible.width;
    const float h = visible.height;
    // Kept in whole units; createMenu and scoreInit move the buttons and the score board down by
    // this much.
    topInset = static_cast<std::int32_t>(Utility::getSafeZoneTopPadding());

    addChild(makeCoveringBackground("img4x/bg/bg_maingame.jpg"), -1000);

    // Starts fully transparent. startGameOver fades it in to darken the board and finishGameOver
    // fades it out again.
    overlay = std::make_shared<engine::ColorLayer>(engine::Color4{0, 0, 0, 150});
    overlay->setOpacity(0);
    addChild(overlay, 1000);

    noMoreMovesImage = engine::Sprite::fromFile("text_no_more_moves.png");
    noMoreMovesImage->setAnchorPoint({0.5f, 0.5f});
    // Parked with its centre half a screen beyond the right edge: at a width of 720 that is x =
    // 1080. startGameOver slides it to the middle and finishGameOver sends it back to this spot.
    noMoreMovesImage->setPosition(1.5f * w, 0.5f * h);
    addChild(noMoreMovesImage, 1000);

    auto touches = std::make_shared<engine::TouchListener>();
    touches->swallow = false;
    touches->onBegan = [this](const engine::Touch& t) { return onTouchBegan(t); };
    touches->onMoved = [this](const engine::Touch& t) { onTouchMoved(t); };
    touches->onEnded = [this](const engine::Touch& t) { onTouchEnded(t); };
    touches->onCancelled = [this](const engine::Touch& t) { onTouchCancelled(t); };
    addTouchListener(touches);

    rules.gameState = kGamePlaying;
    rules.isDragging = false;

    // The id is kept because the destructor needs it to take the listener off again.
    bestScoreListener_ = engine::eventDispatcher().addCustomListener(
        kEventPassBestScore, [this](const engine::CustomEvent& e) { passBestScore(e); });

    TrackingManager::GetInstance()->SetCurrentSceneName("Gameplay");
    AdManager::GetInstance()->ShowBanner();
    if (LeaderBoard::isSignedIn()) LeaderBoard::getOnlineScore();

    // Held as a member so that startGameOver can remove it, which ends all key handling by this
    // layer.
    keyListener = std::make_shared<engine::KeyListener>();
    keyListener->onReleased = [this](int key) { return onKeyReleased(key); };
    keyListener->onPressed = [this](int key) { return onKeyPressed(key); };
    addKeyListener(keyListener);

    MyHelper::addBannerBorder(this);
    return true;
}

void MainGame::createMenu() {
    const engine::Size visible = engine::director().designSize();
    const float h = visible.height;
    // The slot centres are fixed by the rules when the layer is made.

    gameMenu = engine::Menu::make();
    gameMenu->setPosition(0, 0);
    addChild(gameMenu, 1);

    auto soundOff =
        engine::MenuSpriteItem::make("button_sound_off.png", "button_sound_off_touched.png");
    auto soundOn =
        engine::MenuSpriteItem::make("button_sound_on.png", "button_sound_on_touched.png");
    // The order of the items sets the meaning of the index: 0 is off and 1 is on. onSound and
    // showSoundSwitch count on the same order.
    soundToggle = std::make_shared<engine::MenuToggle>(
        std::vector<std::shared_ptr<engine::MenuItem>>{soundOff, soundOn},
        [this](engine::MenuItem& item) { onSound(&item); });
    soundToggle->setSelectedIndex(Setting::getInstance()->isMusicBackgroundEnable() ? 1 : 0);
    gameMenu->addItem(soundToggle);

    pauseButton = engine::MenuSpriteItem::make("button_pause.png", "button_pause_over_touch.png",
                                               [this](engine::MenuItem& item) { onPause(&item); });
    gameMenu->addItem(pauseButton);
    const float buttonY = h - 80.0f - static_cast<float>(topInset);

    pauseLayer = std::make_shared<MainGameUI>();
    pauseLayer->init();
    pauseLayer->setPosition(0, 0);
    addChild(pauseLayer, 1000);

    tutorialLayer = std::make_shared<InstructionLayer>();
    tutorialLayer->currentPage = 1;
    tutorialLayer->setPosition(0, 0);
    tutorialLayer->setVisible(false);
    // Placed above the pause layer's 1000, so the tutorial covers the pause menu when both are up.
    addChild(tutorialLayer, 2000);

    float slotWidth = 0;
    // The tag is the base plus the slot number, so each background can be found by its slot. The
    // width is read here because the buttons below are lined up with the slots' outer edges; the
    // slots share one frame, so the last width read holds for all.
    for (int slot = 0; slot < kTraySlots; ++slot) {
        auto background = MyHelper::getSFN("bg_mini_block.png");
        background->setAnchorPoint({0.5f, 0.5f});
        const PointF centre = rules.miniBlockLocations[slot];
        background->setPosition(centre.x, centre.y);
        addChild(background, 0, kTagMiniBlockBackground0 + slot);
        slotWidth = background->contentSize().width;
    }

    // Left edges of the toggle and the first slot, right edges of the pause button and the last.
    const PointF first = rules.miniBlockLocations[0];
    const PointF last = rules.miniBlockLocations[kTraySlots - 1];
    // The items are placed by their centres. With the first slot centred at 120, 200 wide, and a
    // toggle 60 wide, the slot's left edge is 20 and the toggle's centre goes to 50. The pause
    // button mirrors this at the right edge.
    soundToggle->setPosition(first.x - slotWidth / 2 + soundToggle->contentSize().width / 2,
                             buttonY);
    pauseButton->setPosition(last.x + slotWidth / 2 - pauseButton->contentSize().width / 2,
                             buttonY);
}

void MainGame::scoreInit() {
    const engine::Size visible = engine::director().designSize();
    Score* score = Score::getInstance();

    scoreBoard = MyHelper::getSFN("board_score.png");
    scoreBoard->setAnchorPoint({0.5f, 0.5f});
    // Puts the top edge of the board exactly topInset below the top of the screen: for a height of
    // 1280, a board 160 high and an inset of 40, the centre is at 1160 and the top edge at 1240.
    scoreBoard->setPosition(
        visible.width / 2,
        visible.height - scoreBoard->contentSize().height / 2 - static_cast<float>(topInset));
    addChild(scoreBoard);

    const engine::Color4 ink{50, 36, 18, 255};
    bestScoreLabel =
        engine::Label::make("fonts/Futura_Heavy_BT.ttf", 34, scoreText(score->getBestScore()));
    bestScoreLabel->setAlignment(engine::TextAlign::Center);
    bestScoreLabel->setTextColor(ink);
    // Both labels are children of the score board, so their positions are counted within its
    // picture and move along with it.
    bestScoreLabel->setPosition(229, 115);
    scoreBoard->addChild(bestScoreLabel, 2);

    currentScoreLabel =
        engine::Label::make("fonts/Futura_Heavy_BT.ttf", 34, scoreText(score->getCurrentScore()));
    currentScoreLabel->setAlignment(engine::TextAlign::Center);
    currentScoreLabel->setTextColor(ink);
    currentScoreLabel->setPosition(229, 63);
    scoreBoard->addChild(currentScoreLabel);
}

void MainGame::placeBoardPicture() {
    const engine::Size visible = engine::director().designSize();
    boardPicture = engine::Sprite::fromFile("grid_test.png");
    boardPicture->setAnchorPoint({0.5f, 0});
    boardPicture->setScale(1);
    // Anchored at the middle of its bottom edge, which lies 10.5 below the corner of row 0. Rows
    // count upwards from there, so the picture has to be placed from the bottom.
    boardPicture->setPosition(visible.width / 2, rules.cellCorner(0, 0).y - 10.5f);
    addChild(boardPicture);
}

std::shared_ptr<engine::Sprite> MainGame::newCellImage(int row, int column, bool filled,
                                                       bool tinted) {
    // An empty cell still gets a sprite, only without a picture, so every board position has a
    // node. The caller has to store the returned image in cellImages; this method only adds it to
    // the layer.
    auto image = filled ? MyHelper::getSFN(kClassicBlockFrame) : std::make_shared<engine::Sprite>();
    if (tinted) image->setColor(toColor3(Setting::getBoardColor()));
    // Read back after the tinting, so the record holds the board colour for a tinted cell and the
    // sprite's own colour otherwise.
    cellTints_[row * kBoardSize + column] = image->color();
    cellShapes_[row * kBoardSize + column] = -1;
    image->setAnchorPoint({0, 0});
    const PointF corner = rules.cellCorner(row, column);
    image->setPosition(corner.x, corner.y);
    addChild(image);
    return image;
}

void MainGame::mainBlockInit() {
    placeBoardPicture();
    // The rules' board and the images are two separate records of the same cells. Both start empty
    // here and have to be kept in step from then on.
    rules.mainBlockInit();
    for (int r = 0; r < kBoardSize; ++r) {
        for (int c = 0; c < kBoardSize; ++c) {
            cellImages[r * kBoardSize + c] = newCellImage(r, c, false, true);
        }
    }
}

// Builds the node for a tray piece from the cells the rules hold for the slot. It is not added to
// the layer here, so the caller must do that. A slot outside the tray gives a node without cells,
// not a null pointer.
std::shared_ptr<engine::Node> MainGame::miniBlockDraw(unsigned char slot, float scale) {
    auto node = std::make_shared<engine::Node>();
    if (slot >= kTraySlots) return node;
    const PieceLook look = slotLook(slot);
    // The rules have already copied the piece's cells, count and anchor into the slot.
    float lift = 0;
    for (int r = 0; r < kShapeBox; ++r) {
        for (int c = 0; c < kShapeBox; ++c) {
            if (rules.miniBlockCells[slot][r * kShapeBox + c] != 1) continue;
            // The offsets shrink with the cells, so they keep touching at any scale: at scale 0.5
            // the cell in row 1, column 2 sits one pitch to the right and half a pitch up.
            const float x = kCellPitch * static_cast<float>(c) * scale;
            const float y = kCellPitch * static_cast<float>(r) * scale;
            auto cell = makePieceCell(look);
            cell->setName(kPieceCellName);
            cell->setScale(scale);
            cell->setPosition(x, y);
            node->addChild(cell);
            // The shadow a lifted piece casts on the board below and to the right, so it never
            // reads as placed blocks; hidden while the piece rests in the tray.
            auto shadow = makePieceCell(look);
            shadow->setName(kLiftShadowName);
            shadow->setColor({0, 0, 0});
            shadow->setOpacity(kLiftShadowOpacity);
            shadow->setScale(scale);
            shadow->setPosition(x + kLiftShadowOffset, y - kLiftShadowOffset);
            shadow->setVisible(false);
            node->addChild(shadow, -1);
            // Rows are visited from the bottom up, so the last filled cell leaves the height of
            // the highest one here, whatever the scale. A piece three rows high gives two pitches,
            // stored below as one; pickUpMiniBlock adds that to the lift.
            lift = kCellPitch * static_cast<float>(r);
        }
    }
    miniBlockLift[slot] = lift / 2;
    // The size is the same for every piece and does not follow the cells it has.
    node->setContentSize({150, 150});
    node->setAnchorPoint({0, 0});
    return node;
}

PieceLook MainGame::slotLook(int slot) const {
    // Keeps an index outside the tray from reaching the miniBlocks array; such a slot gets the
    // classic look of shape 0.
    if (slot < 0 || slot >= kTraySlots) return pieceLook(kThemeClassic, 0);
    // By the shape, not the piece's own colour: a restored piece carries no colour.
    return pieceLook(currentTheme(), rules.miniBlocks[slot].getShapeIndex());
}
