// The player's score history ("score.json" in the writable directory: per day the sum and the
// best of the day's games, plus a running total) and the level table with its level steps.
//
// The history file is written compact, members in order, with no trailing newline, and always
// replaced atomically, so a killed process leaves the old or the new file whole. A frame's write
// is queued to the engine's writer thread, in order with the store's (engine/disk_writer.h). A
// file that is not a readable history is moved aside (next to it, ".bad") before a fresh history
// replaces it. Main thread only.
#pragma once

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/singleton.h"
#include "stats/chart_date.h"
#include "stats/chart_values.h"
#include "stats/level_table.h"

inline constexpr const char* kScoreFileName = "score.json";
inline constexpr const char* kKeyYearDay = "year_day";

// The score history and level table (a name kept from elsewhere: docs/glossary.md).
class StatsHelper {
public:
    static StatsHelper* getInstance() { return _instance.get(); }
    // Tests only: forget the singleton (and its loaded history and table).
    static void resetInstanceForTesting();

    // Called once by the splash: the level table, then the history.
    void loadData();
    void loadLevelData();
    // Replaces the history by a fresh one for today and writes it.
    void createScoreData();
    // Records one finished game under today's date and moves the level progress on.
    void addNewScore(int score);

    static std::string convertDateToString(int day, int month, int year);
    // Whether entry `index` of the history is dated day / month 1-12 / two-digit year.
    bool checkIfSameDate(int day, int month, int year, int index) const;

    // Levels.
    bool isMaxLevelReached() const;
    void increaseLevel();
    void updateOldScore();
    const stats::LevelTable& levelTable() const { return levelTable_; }
    // A table the level arithmetic can use (at least two rows).
    bool hasLevelTable() const { return levelTable_.size() >= 2; }
    // The stored current level, kept within the table (0 when there is no table).
    int currentLevelRow() const;

    // Reads the wall clock into `today`; done at each recorded game and should be done at each
    // opening of the statistics screen, so a long-running process does not stay on one date.
    void refreshToday();
    const std::tm& today() const { return today_; }
    stats::ChartDate todayChartDate() const { return stats::chartDateFrom(today_); }

    // The history as read by the statistics screen. Empty when no history is loaded.
    std::vector<stats::HistoryEntry> historyEntries() const;
    int historyTotal() const;
    bool hasHistory() const;
    // The chart values walked back from today (the clock is read again first).
    stats::ChartValues chartValuesForToday();

    std::filesystem::path scoreFilePath() const;

    ~StatsHelper();

private:
    StatsHelper();
    struct History;

    void loadHistory();
    // Inside a frame the write is queued (engine/disk_writer.h) and true means handed over;
    // `wait` writes before returning whatever the thread is in.
    bool writeHistory(bool wait = false);
    void moveUnreadableFileAside();  // clears fileNeedsMovingAside_ when done
    void pushLevelProgress(int total);

    static engine::Singleton<StatsHelper> _instance;
    std::tm today_{};
    std::unique_ptr<History> history_;
    stats::LevelTable levelTable_;
    bool historyLoaded_ = false;
    // The file on disk is not a history we can read: keep it before the next write replaces it.
    bool fileNeedsMovingAside_ = false;
};
