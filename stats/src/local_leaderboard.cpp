/*
 * Keeps a short list of the best games in memory, best first, and mirrors it to a JSON file.
 * Constructing a board loads the file; record finds the place, inserts, trims and writes the whole
 * board again. A file that exists but cannot be used is moved aside first, and writing depends on
 * that move having worked. One board at a time is reachable through active, between open and
 * close.
 */
#include "stats/local_leaderboard.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "engine/clock.h"
#include "engine/damaged_file.h"
#include "engine/disk_writer.h"
#include "engine/files.h"
#include "engine/log.h"

namespace fs = std::filesystem;

namespace stats {

namespace {

// Ten entries take well under 1 KiB; anything far larger is not a board of ours.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

// The holder is created on first use and stays empty until open fills it.
std::unique_ptr<LocalLeaderboard>& activeBoard() {
    static std::unique_ptr<LocalLeaderboard> board;
    return board;
}

std::string dateText(std::time_t when) {
    const std::tm local = engine::clock().toLocal(when);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", (local.tm_year + 1900) % 10000,
                  local.tm_mon + 1, local.tm_mday);
    return text;
}

// Checks the shape YYYY-MM-DD as dateText writes it: ten characters, dashes at 4 and 7, digits
// elsewhere.
bool isDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 4 || i == 7) continue;
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// Best first; of equal scores the earlier game first.
bool ranksBefore(const LeaderboardEntry& a, const LeaderboardEntry& b) {
    // Scores are compared first, so the time matters only in a tie: 40 at time 100 ranks before 40
    // at time 200.
    if (a.score != b.score) return a.score > b.score;
    return a.time < b.time;
}

// Returns nothing if any entry is malformed, so one bad game makes load treat the whole file as
// damaged. An empty "games" array is a valid, empty board.
std::optional<std::vector<LeaderboardEntry>> parseBoard(const std::string& text) {
    rapidjson::Document doc;
    // Iterative: a deeply nested damaged file cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) return std::nullopt;
    const rapidjson::Value& root = doc;
    const auto games = root.FindMember("games");
    if (games == root.MemberEnd() || !games->value.IsArray()) return std::nullopt;
    std::vector<LeaderboardEntry> entries;
    for (const rapidjson::Value& game : games->value.GetArray()) {
        if (!game.IsObject()) return std::nullopt;
        const auto score = game.FindMember("score");
        const auto date = game.FindMember("date");
        const auto time = game.FindMember("time");
        // Each type is tested before its getter is called, because rapidjson's getters require the
        // matching type. The time needs 64 bits.
        if (score == game.MemberEnd() || !score->value.IsInt() || score->value.GetInt() < 0 ||
            date == game.MemberEnd() || !date->value.IsString() || time == game.MemberEnd() ||
            !time->value.IsInt64())
            return std::nullopt;
        LeaderboardEntry entry{score->value.GetInt(), date->value.GetString(),
                               time->value.GetInt64()};
        if (!isDate(entry.date)) return std::nullopt;
        entries.push_back(std::move(entry));
    }
    // The file's order is not relied on. placeFor needs the best score first, and the cut below
    // must drop the lowest ranks.
    std::stable_sort(entries.begin(), entries.end(), ranksBefore);
    if (entries.size() > LocalLeaderboard::kMaxEntries)
        entries.resize(LocalLeaderboard::kMaxEntries);
    return entries;
}

}  // namespace

LocalLeaderboard::LocalLeaderboard(fs::path file) : file_(std::move(file)) {
    load();
}

void LocalLeaderboard::load() {
    std::error_code ec;
    // No file means a first start: the board stays empty and there is nothing to move aside.
    if (!fs::exists(file_, ec)) return;
    const std::uintmax_t size = fs::file_size(file_, ec);
    std::optional<std::vector<LeaderboardEntry>> parsed;
    // This tests the error of file_size. Each failing branch leaves `parsed` empty and so ends at
    // the move below.
    if (ec) {
        engine::logf("cannot read the local leaderboard %s: %s", file_.string().c_str(),
                     ec.message().c_str());
    } else if (size > kMaxFileBytes) {
        engine::logf("local leaderboard %s is %ju bytes, more than a board can be",
                     file_.string().c_str(), size);
    } else if (std::optional<std::string> text = engine::readFileText(file_)) {
        parsed = parseBoard(*text);
        if (!parsed) engine::logf("local leaderboard %s is damaged", file_.string().c_str());
    } else {
        engine::logf("cannot read the local leaderboard %s", file_.string().c_str());
    }
    // An empty board still counts as parsed, since the optional is tested and not the number of
    // entries.
    if (parsed) {
        entries_ = std::move(*parsed);
        return;
    }
    // Keep what is there; a fresh board is only written once the old file is out of the way.
    writable_ = engine::moveDamagedFileAside(file_, "local leaderboard");
}

// The zero-based place a score would take, or -1 if it misses the board. It goes before the first
// strictly lower score, hence after its equals: with 50, 40, 40, 30 a new 40 gets place 3. On an
// empty board the place is 0.
int LocalLeaderboard::placeFor(int score) const {
    const auto at = std::find_if(entries_.begin(), entries_.end(),
                                 [score](const LeaderboardEntry& e) { return e.score < score; });
    const auto place = static_cast<std::size_t>(at - entries_.begin());
    return place < kMaxEntries ? static_cast<int>(place) : -1;
}

int LocalLeaderboard::record(int score, std::time_t when) {
    if (score < 0) return -1;
    const int place = placeFor(score);
    if (place < 0) return -1;
    // Inserting at the found place keeps the order without sorting again. The board may briefly
    // hold one entry too many, and the trim then drops the last.
    entries_.insert(entries_.begin() + place,
                    LeaderboardEntry{score, dateText(when), static_cast<std::int64_t>(when)});
    if (entries_.size() > kMaxEntries) entries_.resize(kMaxEntries);
    // The place is returned whether or not the write succeeds; a failure is only logged and the
    // entry stays in memory.
    write();
    return place;
}

void LocalLeaderboard::write() const {
    // The old file could not be moved away, so writing now would destroy it.
    if (!writable_) {
        engine::logf("cannot write the local leaderboard %s", file_.string().c_str());
        return;
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("games");
    writer.StartArray();
    for (const LeaderboardEntry& e : entries_) {
        writer.StartObject();
        writer.Key("score");
        writer.Int(e.score);
        writer.Key("date");
        writer.String(e.date.c_str(), static_cast<rapidjson::SizeType>(e.date.size()));
        writer.Key("time");
        writer.Int64(e.time);
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    // A game's end queues it with the frame's other writes (engine/disk_writer.h).
    engine::writeFileInOrder(file_, std::string(buffer.GetString(), buffer.GetSize()),
                             [file = file_](const engine::WriteOutcome& outcome) {
                                 // The callback holds its own copy of the path, so it does not
                                 // need the board to exist when the outcome arrives.
                                 if (!outcome.ok)
                                     engine::logf("cannot write the local leaderboard %s",
                                                  file.string().c_str());
                             });
}

// Null before open and after close, so callers must test it. The board keeps ownership here, and
// the pointer is invalid once open or close replaces or drops the board.
LocalLeaderboard* LocalLeaderboard::active() {
    return activeBoard().get();
}

void LocalLeaderboard::open(const fs::path& file) {
    // The new board is fully loaded before the assignment destroys the previous one.
    activeBoard() = std::make_unique<LocalLeaderboard>(file);
}

void LocalLeaderboard::close() {
    activeBoard().reset();
}

}  // namespace stats
