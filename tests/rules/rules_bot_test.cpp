// A fixed-seed bot plays whole games on the rules and checks, after every move, the rules
// against a plain model of the board kept here.
#include <random>

#include <cstdlib>

#include "rules_support.h"

namespace {

constexpr int kGames = 1000;

// The board as it stands once a move is settled. Full lines vanish here at once and their points
// count immediately, while the game's score receives them over time; expectedPoints is therefore
// compared only at the end of a game.
struct Model {
    std::array<BoardCell, kBoardCells> board{};
    long expectedPoints = 0;

    // Clears full lines as the game does and returns the points they are worth.
    void clearLines() {
        // Rows and columns are all marked before any cell is emptied; clearing a row first would
        // break a full column that crosses it.
        bool fullRow[10] = {}, fullColumn[10] = {};
        int lines = 0;
        for (int i = 0; i < 10; ++i) {
            int rowSum = 0, columnSum = 0;
            for (int j = 0; j < 10; ++j) {
                rowSum += board[i * 10 + j].value;
                columnSum += board[j * 10 + i].value;
            }
            fullRow[i] = rowSum == 10;
            fullColumn[i] = columnSum == 10;
            lines += fullRow[i] + fullColumn[i];
        }
        for (int r = 0; r < 10; ++r) {
            for (int c = 0; c < 10; ++c) {
                if (fullRow[r] || fullColumn[c]) board[r * 10 + c].value = 0;
            }
        }
        // Five lines at once are worth 5 * 10 + 100 = 150, and 250 if they also leave the board
        // empty.
        expectedPoints += 10 * lines;
        if (lines >= 5) expectedPoints += 100;
        bool empty = true;
        for (const BoardCell& cell : board) empty = empty && cell.value == 0;
        // Without the lines test, a touch that picks nothing on a still empty board would earn the
        // bonus.
        if (empty && lines > 0) expectedPoints += 100;
    }
};

int cellCount(const Hinh& piece) {
    int n = 0;
    for (auto& row : piece.blockData) {
        for (auto cell : row) n += cell;
    }
    return n;
}

// Tries every cell as the corner of the piece's box. The bounds are tested before the board is
// read, and availability is left out, so a place listed here can still be refused while its cells
// are being cleared.
std::vector<std::pair<int, int>> fittingPlaces(const Hinh& piece, const Model& model) {
    std::vector<std::pair<int, int>> places;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            bool fits = true;
            for (int i = 0; i < 5 && fits; ++i) {
                for (int j = 0; j < 5 && fits; ++j) {
                    if (!piece.blockData[i][j]) continue;
                    fits = row + i < 10 && column + j < 10 &&
                           model.board[(row + i) * 10 + column + j].value == 0;
                }
            }
            if (fits) places.push_back({row, column});
        }
    }
    return places;
}

class RulesBotTest : public RulesTest {
protected:
    void checkTray() {
        int squares = 0;
        for (int slot = 0; slot < 3; ++slot) {
            if (rules_->miniBlocks[slot].getShapeIndex() == kBigSquareShape) ++squares;
        }
        ASSERT_LE(squares, 1) << "two 3x3 squares in one tray";
    }

    // The score rebuilt from what has been seen so far: cells placed, points of cleared cells and
    // 100 for each bonus label. It has to match the real score even halfway through a clearing,
    // when the model is already ahead.
    long pointEvents() const {
        return placedPoints_ + view_.clearedCellPoints + 100 * view_.bonusLabels;
    }

    void playOneGame(std::mt19937& bot);
    // Moves the scores the view was asked to record into `records`.
    void keepRecords(std::vector<int>& records) const {
        for (const auto& call : view_.named("record")) records.push_back(call.a);
    }

    // placedPoints_ starts again with each game; the other three run on through the whole test.
    long placedPoints_ = 0;
    long movesPlayed_ = 0;
    long refusedForClearing_ = 0;
    int bestSeen_ = 0;
};

void RulesBotTest::playOneGame(std::mt19937& bot) {
    // Rules, current score and view counters start fresh, but the stored best score does not,
    // which is why bestSeen_ outlives the game.
    rules_ = makeRules();
    rules_->mainBlockInit();
    score_.resetCurrentScore();
    view_.clearedCellPoints = 0;
    view_.bonusLabels = 0;
    placedPoints_ = 0;
    Model model;
    std::vector<int> records;
    view_.calls.clear();  // the previous game's requests
    rules_->miniBlocksInit();
    checkTray();

    // A shift of 20 stays under the 28.875 snap distance and inside the drop limits: at column 9
    // it reaches 554.25 + 20 = 574.25, below 577. An aimed drop therefore always means the chosen
    // cell.
    std::uniform_real_distribution<float> jitter(-20.0f, 20.0f);
    std::uniform_int_distribution<int> percent(0, 99);
    // Pauses of up to 0.6 seconds let the next move come sometimes during a clearing and sometimes
    // after it.
    std::uniform_real_distribution<double> pause(0.0, 0.6);
    // What a placement changes in the model.
    const auto recordPlaced = [&](const Hinh& piece, int row, int column) {
        for (int i = 0; i < 25; ++i) {
            if (piece.blockData[i / 5][i % 5])
                model.board[(row + i / 5) * 10 + column + i % 5].value = 1;
        }
        placedPoints_ += cellCount(piece);
        model.expectedPoints += cellCount(piece);
    };
    for (int move = 0; rules_->gameState == kGamePlaying; ++move) {
        ASSERT_LT(move, 5000) << "the game does not end";
        // Below 5 nothing is picked, 5 to 14 drops at a random spot, and 15 or more aims at a
        // place that fits. A picked piece that fits nowhere also goes to a random spot.
        const int action = percent(bot);
        if (action >= 5) {  // 5 %: a touch that picks nothing
            std::vector<int> slots;
            for (int slot = 0; slot < 3; ++slot) {
                if (rules_->miniBlockVisible[slot]) slots.push_back(slot);
            }
            // The move end deals again as soon as the tray is empty, so a running game has
            // something to pick.
            ASSERT_FALSE(slots.empty());
            const int slot = slots[bot() % slots.size()];
            const std::uint8_t picked = rules_->touchChecking(rules_->miniBlockLocations[slot]);
            ASSERT_EQ(picked, slot);
            rules_->selectedMiniBlock = picked;
            rules_->isDragging = true;
            const Hinh piece = rules_->miniBlocks[slot];
            const auto places = fittingPlaces(piece, model);
            if (!places.empty() && action >= 15) {
                const auto [row, column] = places[bot() % places.size()];
                const PointF corner = rules_->cellCorner(row, column);
                // The model has already emptied cleared cells, but the game may still hold them
                // unavailable. An aimed drop must succeed exactly when none of the cells it needs
                // is in that state.
                bool available = true;
                for (int i = 0; i < 25; ++i) {
                    if (piece.blockData[i / 5][i % 5] &&
                        rules_->cell(row + i / 5, column + i % 5).available != 1)
                        available = false;
                }
                const bool placed =
                    rules_->ruleChecking({corner.x + jitter(bot), corner.y + jitter(bot)});
                ASSERT_EQ(placed, available);
                if (placed) {
                    recordPlaced(piece, row, column);
                } else {
                    ++refusedForClearing_;
                    rules_->selectedMiniBlock = kNoSlot;
                }
            } else {
                // A drop at a random spot: placed only if the model agrees that it fits there.
                const PointF point{std::uniform_real_distribution<float>(0, 640)(bot),
                                   std::uniform_real_distribution<float>(300, 960)(bot)};
                // (10, 10) comes back when no cell is near. Only a successful drop is checked
                // against the list, because limits and availability may refuse a place that the
                // model finds free.
                const auto [row, column] = rules_->snapCell(point);
                const bool placed = rules_->ruleChecking(point);
                if (placed) {
                    bool listed = false;
                    for (auto place : places) listed = listed || place == std::pair{row, column};
                    ASSERT_TRUE(listed);
                    recordPlaced(piece, row, column);
                } else {
                    rules_->selectedMiniBlock = kNoSlot;
                }
            }
        }
        rules_->moveEnded();
        ++movesPlayed_;
        // Follows the game's own move end with no time run in between, so the boards are compared
        // at once: values must already be cleared although the points are still to come.
        model.clearLines();
        checkTray();
        for (int i = 0; i < kBoardCells; ++i) {
            ASSERT_EQ(rules_->board[i].value, model.board[i].value) << "cell " << i;
        }
        // Uses the tray after a possible new deal, and the model's board, so the expected end does
        // not rest on the game's own cells.
        bool anyFits = false;
        for (int slot = 0; slot < 3; ++slot) {
            if (rules_->miniBlockVisible[slot])
                anyFits = anyFits || pieceFitsSomewhere(rules_->miniBlocks[slot], model.board);
        }
        ASSERT_EQ(rules_->gameState, anyFits ? kGamePlaying : kGameLost);
        ASSERT_EQ(score_.getCurrentScore(), pointEvents());
        // Read before the calls are wiped. A record made during the pause below is picked up in
        // the next round, or after the loop if the game has ended.
        keepRecords(records);
        view_.calls.clear();
        runFrames(pause(bot));
        ASSERT_EQ(score_.getCurrentScore(), pointEvents());
    }
    // Gives the last clearing time to pay out, after which the events, the score and the model
    // must all agree.
    runFrames(0.6);
    ASSERT_EQ(score_.getCurrentScore(), pointEvents());
    ASSERT_EQ(score_.getCurrentScore(), model.expectedPoints);
    // Recorded once, with every point of the last move in, however it ended.
    keepRecords(records);
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0], model.expectedPoints);
    bestSeen_ = std::max(bestSeen_, records[0]);
    ASSERT_EQ(score_.getBestScore(), bestSeen_);
    ASSERT_FALSE(store_.getBool(kKeySaveGameData, true));
}

TEST_F(RulesBotTest, ThousandGamesKeepEveryInvariant) {
    // Two separate generators: rand decides the deals, the bot's own engine decides its moves.
    // Both are seeded once, so a failing game is reached again only by playing those before it.
    std::srand(20240601);
    std::mt19937 bot(7);
    for (int game = 0; game < kGames; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        playOneGame(bot);
        // A failed ASSERT leaves only playOneGame, so the loop has to stop itself before playing
        // on from a broken state.
        if (HasFatalFailure()) return;
    }
    // The bot did reach the interesting paths.
    EXPECT_GT(movesPlayed_, kGames * 10);
    // Shows that some drops did meet cells still being cleared; otherwise the availability check
    // above would prove nothing.
    EXPECT_GT(refusedForClearing_, 0);
    RecordProperty("moves", std::to_string(movesPlayed_));
}

}  // namespace
