/*
 * Works out the rows of the best games list and draws them on a panel over the darkened screen
 * until a touch closes it. rowsFor merges the stored games with the running one, and make hands
 * the finished rows to a new card and builds it. build reads the rows to size the panel, so they
 * must be in place before it runs. close hides the card at once and leaves its removal to a later
 * main thread task.
 */
#include "local_leaderboard_card.h"

#include <engine/director.h>
#include <engine/input.h>
#include <engine/label.h>
#include <engine/scheduler.h>

#include <algorithm>

namespace {

constexpr const char* kFont = "fonts/RobotoSlab-Bold.ttf";
constexpr engine::Color4 kRowColour{240, 240, 240, 255};
constexpr engine::Color4 kCurrentColour{255, 214, 64, 255};

std::string rowText(int place, int score, const std::string& date) {
    return std::to_string(place) + ".  " + std::to_string(score) + "   " + date;
}

}  // namespace

std::vector<LocalLeaderboardCard::Row> LocalLeaderboardCard::rowsFor(
    const stats::LocalLeaderboard& board, int currentScore) {
    std::vector<Row> rows;
    // The place counts from 0 and is compared with the number of rows so far; -1 matches none, so
    // a score of 0 adds no row.
    const int currentPlace = currentScore > 0 ? board.placeFor(currentScore) : -1;
    const auto& entries = board.entries();
    std::size_t next = 0;
    // With stored scores 900 and 500 and a running score of 700 at place 1, the rows are 900, 700,
    // 500, numbered 1 to 3. The running game takes up a row without using an entry, so a full list
    // loses its last one.
    while (rows.size() < stats::LocalLeaderboard::kMaxEntries) {
        const int place = static_cast<int>(rows.size()) + 1;
        if (static_cast<int>(rows.size()) == currentPlace) {
            rows.push_back({rowText(place, currentScore, "this game"), true});
        } else if (next < entries.size()) {
            rows.push_back({rowText(place, entries[next].score, entries[next].date), false});
            ++next;
        } else {
            break;
        }
    }
    return rows;
}

std::shared_ptr<LocalLeaderboardCard> LocalLeaderboardCard::make(std::vector<Row> rows) {
    auto card = std::make_shared<LocalLeaderboardCard>();
    card->setName("localLeaderboard");
    card->rows_ = std::move(rows);
    card->build();
    return card;
}

void LocalLeaderboardCard::build() {
    const engine::Size visible = engine::director().designSize();
    addChild(std::make_shared<engine::ColorLayer>(engine::Color4{0, 0, 0, 160}));
    const float width = visible.width * 0.84f;
    // An empty list still gets the height of one row, for the line that says so: 226 for none or
    // one, 730 for ten.
    const float height =
        170.0f + 56.0f * static_cast<float>(std::max<std::size_t>(rows_.size(), 1));
    auto panel = std::make_shared<engine::ColorLayer>(engine::Color4{28, 34, 52, 245},
                                                      engine::Size{width, height});
    panel->setPosition((visible.width - width) / 2, (visible.height - height) / 2);
    addChild(panel);

    auto label = [&](const std::string& text, float size, engine::Color4 colour, float y) {
        auto l = engine::Label::make(kFont, size, text);
        l->setTextColor(colour);
        l->setAlignment(engine::TextAlign::Center);
        l->setAnchorPoint({0.5f, 0.5f});
        l->setPosition(width / 2, y);
        panel->addChild(l);
        return l;
    };
    // y is measured from the panel's bottom edge and steps down. With three rows the panel is 338
    // high, the heading sits at 278, the rows at 198, 142 and 86, and the closing line at 40; the
    // last row stays at 86 for longer lists too.
    float y = height - 60;
    label("BEST GAMES", 44, kRowColour, y);
    y -= 80;
    if (rows_.empty()) label("No finished game yet", 32, kRowColour, y);
    for (const Row& row : rows_) {
        label(row.text, 34, row.current ? kCurrentColour : kRowColour, y)
            ->setName(row.current ? "currentRow" : "row");
        y -= 56;
    }
    label("Tap to close", 26, {170, 176, 190, 255}, 40);

    // The card takes every touch while it is up; a tap closes it.
    auto touches = std::make_shared<engine::TouchListener>();
    touches->swallow = true;
    touches->onBegan = [this](const engine::Touch&) { return !closed_; };
    touches->onEnded = [this](const engine::Touch&) { close(); };
    addTouchListener(touches);
}

void LocalLeaderboardCard::close() {
    // A second call finds the flag set, so the removal is queued only once.
    if (closed_) return;
    closed_ = true;
    setVisible(false);
    // Removed after this event: the listener that may be calling this belongs to the card.
    auto self = shared_from_this();
    // The captured pointer keeps the card alive until the task has run, even if its parent lets go
    // of it first.
    engine::mainScheduler().performInMainThread([self] { self->removeFromParent(); });
}
