// The local leaderboard as the pause menu shows it where the host has no game services: the ten
// best finished games of this data folder with their dates, and the running game at the place it
// would take now, highlighted. A tap or the back key closes it. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <engine/scene.h>

#include "stats/local_leaderboard.h"

class LocalLeaderboardCard : public engine::Layer {
public:
    // One row of the card, as drawn.
    struct Row {
        std::string text;
        bool current = false;
    };
    // The rows for `board` with the running game's `currentScore` (0: none) at its place.
    static std::vector<Row> rowsFor(const stats::LocalLeaderboard& board, int currentScore);

    static std::shared_ptr<LocalLeaderboardCard> make(std::vector<Row> rows);
    const std::vector<Row>& rows() const { return rows_; }
    void close();
    bool closed() const { return closed_; }

private:
    void build();
    std::vector<Row> rows_;
    bool closed_ = false;
};
