// The local leaderboard: the ten best finished games of this data folder with their dates, kept
// in "leaderboard.json" beside the other data files. Where the host has no game services (the
// desktop), the pause menu's rank button shows it instead of the online one.
//
// The file is {"games":[{"score":N,"date":"YYYY-MM-DD","time":T}, ...]}, best first, replaced
// atomically at each change (queued by a frame, engine/disk_writer.h). A file that is not such a
// board (or larger than any board can be) is moved aside like a damaged score history and a fresh
// board starts. Main thread only.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace stats {

inline constexpr const char* kLeaderboardFileName = "leaderboard.json";

struct LeaderboardEntry {
    int score = 0;
    std::string date;       // local date of the game's end, "YYYY-MM-DD"
    std::int64_t time = 0;  // its moment in seconds since 1970; the earlier of two ties ranks first
};

class LocalLeaderboard {
public:
    static constexpr std::size_t kMaxEntries = 10;

    // Reads `file` (a missing file is an empty board).
    explicit LocalLeaderboard(std::filesystem::path file);

    const std::vector<LeaderboardEntry>& entries() const { return entries_; }
    // Records a finished game that ended at `when` and writes the file when it made the board.
    // Returns its place from 0, or -1 when it is not among the best.
    int record(int score, std::time_t when);
    // Where a game with `score` would stand if it finished now (after the equal scores already
    // there), or -1 when it would not make the board.
    int placeFor(int score) const;
    const std::filesystem::path& file() const { return file_; }

    // The board the screens use, or null where there is none (the phone). The desktop opens it
    // on its data folder at start and closes it at the end.
    static LocalLeaderboard* active();
    static void open(const std::filesystem::path& file);
    static void close();

private:
    void load();
    void write() const;

    std::filesystem::path file_;
    std::vector<LeaderboardEntry> entries_;
    bool writable_ = true;  // false while a damaged file could not be moved aside
};

}  // namespace stats
