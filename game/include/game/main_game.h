// The screen on which the game is played: the board, the tray, the score board, the sound toggle
// and the pause button, with the touch handling that moves the pieces and the animations and
// sounds around the rules. The rules themselves live in BoardRules; this layer draws what they
// ask for. It is also the layer the application frame finds by tag to save the game and repair
// an interrupted drag. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <app/screens.h>
#include <engine/events.h>
#include <engine/input.h>
#include <engine/label.h>
#include <engine/menu.h>
#include <engine/scene.h>
#include <engine/sprite.h>

#include "game/first_game_hint.h"
#include "game/keyboard_control.h"
#include "game/landing_preview.h"
#include "game/piece_look.h"
#include "game/rules_bindings.h"
#include "rules/board_rules.h"
#include "rules/board_view.h"

class MainGameUI;
class InstructionLayer;
class LoseScene;

inline constexpr const char* kKeySaveGame = "KEY_SAVEGAME";
inline constexpr int kTagMiniBlockBackground0 = 365;  // 366 and 367 follow
inline constexpr float kMiniBlockScale = 0.5f;
inline constexpr float kPickedLift = 100.0f;  // besides the piece's own height
inline constexpr float kTrayBox = 144.375f;   // a tray piece's 5x5 box at half size
inline constexpr float kPickedBox = 288.75f;  // the same box at full size
inline constexpr float kGameOverFirstDelay = 0.2f;
inline constexpr float kGameOverDarken = 0.3f;
inline constexpr float kGameOverHold = 1.7f;
inline constexpr float kGameOverFinishDelay = 1.0f;
// The shadow under a lifted piece, in the piece node's units (a lifted node is drawn at twice).
inline constexpr float kLiftShadowOffset = 3.0f;
inline constexpr std::uint8_t kLiftShadowOpacity = 96;

class MainGame : public engine::Layer, public BoardView, public GameLayerHooks {
public:
    MainGame();
    ~MainGame() override;

    // A new game, and a game with the saved board and tray restored: the screen table's
    // newGame and resumedGame (names kept from elsewhere: docs/glossary.md).
    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<engine::Scene> createScene2();

    virtual bool init();
    void createMenu();
    void scoreInit();
    void mainBlockInit();
    std::shared_ptr<engine::Node> miniBlockDraw(unsigned char slot, float scale);

    // The rules, under the names the game has always used.
    void miniBlocksInit() { rules.miniBlocksInit(); }
    std::uint8_t touchChecking(PointF point) const { return rules.touchChecking(point); }
    bool fixChecking(unsigned char slot, unsigned char row, unsigned char column) const {
        return rules.fixChecking(slot, row, column);
    }
    bool ruleChecking(PointF point) { return rules.ruleChecking(point); }
    void rowColCheckingAndScoreUpdating() { rules.rowColCheckingAndScoreUpdating(); }
    void loseChecking() { rules.loseChecking(); }

    // Touches and keys (also called directly by tests).
    virtual bool onTouchBegan(const engine::Touch& touch);
    virtual void onTouchMoved(const engine::Touch& touch);
    virtual void onTouchEnded(const engine::Touch& touch);
    // True when the key was used here.
    virtual bool onKeyReleased(int keyCode);
    virtual bool onKeyPressed(int keyCode);
    // A drag the player called off (Escape, the right button) or the system took away (a
    // gesture, the app leaving the screen) puts its piece back in the tray rather than dropping
    // it where the pointer was.
    void onTouchCancelled(const engine::Touch& touch);
    // The sound button shows the stored switch (after M or the settings screen changed it).
    void showSoundSwitch();

    // One move of a piece, whatever drives it (the touch handlers and the keyboard both come
    // here, so both go through the same rules). Picks up the piece of `slot` so that it ends
    // where a finger at `grip` holds it; false when that slot has no piece in the tray.
    bool pickUpMiniBlock(std::uint8_t slot, engine::Vec2 grip);
    // Moves the picked piece by `by`, never below the banner's top edge.
    void moveMiniBlock(engine::Vec2 by);
    // Drops the picked piece with its box corner at `corner`: placed where the rules take it,
    // sent back to its slot otherwise. True if placed.
    bool dropMiniBlock(PointF corner);
    // Sends the picked piece back to its slot with the buzz of a piece released in place.
    void returnMiniBlock();
    // The end of every move (the rules' move end), with the preview gone.
    void endMove();
    // How many moves of a picked piece have ended so far (placed, sent back or called off);
    // the desktop program's state lines watch it.
    std::uint64_t pieceMovesEnded() const { return pieceMovesEnded_; }

    void passBestScore(const engine::CustomEvent& event);
    void onPause(engine::MenuItem* sender);
    void onSound(engine::MenuItem* sender);
    void onInstruction(engine::MenuItem* sender);
    void disableButton();
    void enableButton();

    // Stops and restarts the layer's own timers, actions and input (and the rules' timers that
    // belong to it); the pieces' and cells' animations go on.
    void pauseGame();
    void resumeGame();

    // The saved game.
    void saveGameData() override;
    // False when the record was missing or unreadable; a new game was started instead.
    bool loadGameData();
    void backFromBackground() override;

    // Shows where the picked piece would land from its node's place now, or nothing; a piece
    // held with the keys over cells where it cannot go shows itself refused.
    void refreshLandingPreview();
    // Whether the piece held with the keys shows the refused state.
    bool isShowingRefused() const { return refusedShown_; }
    // How the piece of `slot` is drawn under the player's theme.
    PieceLook slotLook(int slot) const;
    // Redraws the tray and the board in the player's theme as it is stored now (the theme may
    // have changed while the game was paused); each placed cell keeps the shape it came from.
    void applyTheme();
    const LandingPreview& landingPreview() const { return landingPreview_; }

    // The game-over layer as a plain node; nullptr until the game is lost.
    std::shared_ptr<engine::Node> gameOverLayer() const;

    // BoardView.
    void miniBlockDealt(int slot) override;
    void miniBlockRestored(int slot, bool inTray) override;
    void hideMiniBlock(int slot) override;
    void setCellImage(int row, int column, bool filled) override;
    void cellClearShrink(int row, int column) override;
    void cellClearGrow(int row, int column) override;
    void scoreUpdate() override;
    void showBonusLabel(float delay) override;
    void playBonusSound() override;
    void recordFinishedGame(int score) override;
    void startGameOver() override;

    RulesBindings rulesBindings;  // before the rules, which use it
    BoardRules rules;

    std::array<std::shared_ptr<engine::Sprite>, kBoardCells> cellImages{};
    std::array<std::shared_ptr<engine::Node>, kTraySlots> miniBlockNodes{};
    std::shared_ptr<engine::Sprite> boardPicture;

    PointF touchDownPoint;
    std::array<float, kTraySlots> miniBlockLift{};
    std::int32_t topInset = 0;
    bool isTutorialShown = false;
    bool isPauseMenuShown = false;
    PointF swipeStart;

    std::shared_ptr<engine::Menu> gameMenu;
    std::shared_ptr<engine::MenuToggle> soundToggle;
    std::shared_ptr<engine::MenuSpriteItem> pauseButton;
    std::shared_ptr<engine::ColorLayer> overlay;
    std::shared_ptr<engine::Sprite> noMoreMovesImage;
    std::shared_ptr<engine::Sprite> scoreBoard;
    std::shared_ptr<engine::Label> currentScoreLabel;
    std::shared_ptr<engine::Label> bestScoreLabel;
    std::shared_ptr<MainGameUI> pauseLayer;
    std::shared_ptr<InstructionLayer> tutorialLayer;
    std::shared_ptr<LoseScene> loseLayer;
    std::shared_ptr<engine::KeyListener> keyListener;
    KeyboardControl keyboard{*this};
    FirstGameHint firstGameHint{*this};

private:
    std::shared_ptr<engine::Sprite> newCellImage(int row, int column, bool filled, bool tinted);
    void placeBoardPicture();
    void sendBack(int slot);
    void showRefused(int slot, bool refused);
    void drawCell(int index);
    void finishGameOver();
    void startNewGameInPlace();

    engine::EventDispatcher::ListenerId bestScoreListener_ = 0;
    // Above the board's cells (z 0), below the tray pieces (z 2).
    LandingPreview landingPreview_{*this, 1};
    bool refusedShown_ = false;
    std::uint64_t pieceMovesEnded_ = 0;
    // Each board cell's own colour when it shows the classic block: the board tint on a new
    // board, none on a restored one. A cell filled in theme 1 takes its piece's colour instead.
    std::array<engine::Color3, kBoardCells> cellTints_{};
    // The shape whose drop filled each cell; -1 for empty and restored cells, which show the
    // classic block in every theme.
    std::array<std::int8_t, kBoardCells> cellShapes_{};
};
