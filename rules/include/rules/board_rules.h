// The game itself, without drawing: the board, the tray of three pieces, where a dropped piece
// lands and whether it may, the clearing of full rows and columns with its points and bonuses,
// and the test that ends the game. Visual effects are requests to a BoardView; the timed steps of
// a clearing run on TimedSteps, so a simulated clock drives them exactly; the score and the
// stored flags are reached through ScoreKeeper and FlagStore. Nothing here needs the engine.
//
// The fit and lose tests work on bits (a mask of the filled cells against each shape's
// precomputed position masks); what they answer is exactly the cell-by-cell rule.
//
// The fields are public and named as the game scene knows them: the scene reads the board and
// tray to draw them and sets selectedMiniBlock and isDragging from its touch handling.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "rules/board_geometry.h"
#include "rules/board_view.h"
#include "rules/flag_store.h"
#include "rules/hinh.h"
#include "rules/score_keeper.h"
#include "rules/timed_steps.h"

// Stored at game over; the host side reads them.
inline constexpr const char* kKeySubscribeOver1000 = "KEY_SUBSCRIBE_OVER_1000";
inline constexpr const char* kKeySubscribeOver2000 = "KEY_SUBSCRIBE_OVER_2000";
inline constexpr const char* kKeySaveGameData = "savegamedata";

// The values of `gameState`: the lose check sets kGameLost, which stays for the life of the scene.
inline constexpr std::int32_t kGamePlaying = 0;
inline constexpr std::int32_t kGameLost = 1;

// Seconds of the timed steps.
inline constexpr float kClearStagger = 0.03f;  // per cell along its line
inline constexpr float kClearShrink = 0.15f;
inline constexpr float kClearGrow = 0.1f;
inline constexpr float kPassHighScoreDelay = 0.75f;
inline constexpr float kBonusDelay = 0.75f;
inline constexpr float kSecondBonusDelay = 2.0f;

// Where a dragged piece would land: the board cell its box corner snaps to (10, 10 when none)
// and whether a drop there is taken.
struct Landing {
    int row = kBoardSize;
    int column = kBoardSize;
    bool allowed = false;
};

// A saved board and tray, as the saved game reads them back.
struct RestoredGame {
    std::array<std::int32_t, kBoardCells> values{};  // row * 10 + column
    std::array<bool, kTraySlots> inTray{};
    std::array<int, kTraySlots> shapeIndex{};
};

class BoardRules {
public:
    // `visibleWidth` x `visibleHeight` is the visible area in design units.
    BoardRules(float visibleWidth, float visibleHeight, TimedSteps& steps, FlagStore& store,
               ScoreKeeper& score, BoardView& view);
    // Stops every pending step of a clearing and every delayed announcement.
    ~BoardRules();
    BoardRules(const BoardRules&) = delete;
    BoardRules& operator=(const BoardRules&) = delete;

    // New board: all cells empty and available, limits of a new game.
    void mainBlockInit();
    // Board and tray of a saved game, with the slightly tighter drop limits of a restored board.
    void restoreGame(const RestoredGame& saved);

    // Puts a known piece into `slot` without drawing it (restored games, tests, the tutorial).
    // The slot's cells, count and anchor are written here only.
    void setMiniBlock(int slot, const Hinh& piece, bool inTray);

    // Deals three new pieces (never two 3x3 squares) and asks the view to draw each slot.
    void miniBlocksInit();
    // The slot whose piece a touch at `point` picks up, or kNoSlot.
    std::uint8_t touchChecking(PointF point) const;
    // Whether the piece of `slot` fits with its box's cell (0, 0) on (row, column). Only the
    // values count, not the available flags.
    bool fixChecking(unsigned char slot, unsigned char row, unsigned char column) const;
    // Where the selected piece lands with its 5x5 box's lower-left corner at `point` (full
    // size): the snapped cell, and allowed when it fits, lies within the drop limits and covers
    // no clearing cell. The drop and the landing preview both ask this one question.
    Landing landingAt(PointF point) const;
    // Drops the selected piece with its box corner at `point`: where landingAt() allows it,
    // places and scores. True if placed.
    bool ruleChecking(PointF point);
    // Clears every full row and column, schedules their points, the best-score check and the
    // bonuses.
    void rowColCheckingAndScoreUpdating();
    // Ends the game when no piece left in the tray fits anywhere: saves the score, records the
    // game through the view and stores the game-over keys.
    void loseChecking();
    // A lost game whose last clearings are still bringing their points is scored when the
    // last of them arrives; this scores it at once with what has arrived (the scene calls it
    // when it saves or goes away).
    void settleLostGame();
    // Whether any piece still in the tray fits anywhere: the question of the lose check.
    bool anyPieceFits() const;
    // The end of every touch outside the tutorial and the pause menu: deal if the tray is
    // empty, clear lines, check for a lost game.
    void moveEnded();

    // Geometry.
    PointF cellCorner(int row, int column) const;
    // Where the lower-left corner of a slot's 5x5 box sits while it rests in the tray (half size).
    PointF trayPosition(int slot) const;
    // The board cell a box corner at `point` snaps to; (10, 10) when none.
    std::pair<int, int> snapCell(PointF point) const;

    bool isTrayEmpty() const;
    BoardCell& cell(int row, int column) { return board[row * kBoardSize + column]; }
    const BoardCell& cell(int row, int column) const { return board[row * kBoardSize + column]; }

    // The owner of the timed steps that belong to the game layer (the best-score check and the
    // bonus sounds). The scene pauses it with its own layer; cell clearings go on meanwhile.
    const void* timerTarget() const { return this; }

    std::array<BoardCell, kBoardCells> board{};
    std::array<Hinh, kTraySlots> miniBlocks{};
    // Per slot: whether its piece is still in the tray (the scene's node is visible).
    std::array<bool, kTraySlots> miniBlockVisible{};
    std::int32_t miniBlockCells[kTraySlots][kShapeBox * kShapeBox] = {};
    std::array<std::int32_t, kTraySlots> miniBlockCellCount{};
    std::array<AnchorPoint, kTraySlots> miniBlockAnchors{};
    std::array<PointF, kTraySlots> miniBlockLocations{};
    std::uint8_t selectedMiniBlock = kNoSlot;
    bool isDragging = false;
    std::int32_t gameState = kGamePlaying;  // kGameLost once the lose check fired
    IntPoint boardOrigin;
    IntPoint boardLimit;

private:
    void addPoints(int points);
    void startCellClearing(int row, int column, int k);
    void scheduleLayerStep(float delay, TimedSteps::Step step);
    void scoreLostGame();
    void storeScoreThresholds(int finalScore);

    TimedSteps& steps_;
    FlagStore& store_;
    ScoreKeeper& score_;
    BoardView& view_;
    PointF origin_;
    // Clearings still running per cell: a cell in a full row and a full column is cleared
    // twice, and it may take a piece again only when both have ended.
    std::array<std::uint8_t, kBoardCells> pendingClears_{};
    int pendingPoints_ = 0;      // cleared cells whose point has not arrived yet
    bool lossUnscored_ = false;  // lost, waiting for those points
    // Per slot: the shape whose precomputed masks describe its cells, or -1 when the cells
    // are no shape of the table (an empty piece), which the plain cell-by-cell test handles.
    std::array<int, kTraySlots> slotShape_{-1, -1, -1};
};
