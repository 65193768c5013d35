#include "stats/stats_helper.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/clock.h"
#include "engine/damaged_file.h"
#include "engine/disk_writer.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/plist.h"
#include "engine/save_status.h"
#include "engine/store.h"
#include "score/score.h"
#include "stats/date_text.h"

namespace fs = std::filesystem;

struct StatsHelper::History {
    rapidjson::Document doc;
};

namespace {

// A history nests three deep (the object, "data", the entries). Deeper nesting only comes from a
// damaged or hand-made file, and writing it back would recurse as deep as it goes.
constexpr int kMaxHistoryDepth = 64;

// Whether arrays and objects nest deeper than `limit`, found without recursion.
bool nestedDeeperThan(const rapidjson::Value& root, int limit) {
    std::vector<std::pair<const rapidjson::Value*, int>> pending{{&root, 1}};
    while (!pending.empty()) {
        const auto [value, depth] = pending.back();
        pending.pop_back();
        if (depth > limit) return true;
        if (value->IsArray()) {
            for (const rapidjson::Value& item : value->GetArray())
                pending.push_back({&item, depth + 1});
        } else if (value->IsObject()) {
            for (const auto& member : value->GetObject())
                pending.push_back({&member.value, depth + 1});
        }
    }
    return false;
}

// A document we can add games to. Anything else (hand-edited, damaged) is rebuilt at the next
// game rather than read member by member, which rapidjson does not allow for wrong types.
bool isHistory(const rapidjson::Value& doc) {
    if (!doc.IsObject()) return false;
    auto total = doc.FindMember("total");
    auto data = doc.FindMember("data");
    return total != doc.MemberEnd() && total->value.IsInt() && data != doc.MemberEnd() &&
           data->value.IsArray();
}

int intMember(const rapidjson::Value& entry, const char* name) {
    if (!entry.IsObject()) return 0;
    auto it = entry.FindMember(name);
    return it != entry.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : 0;
}

std::string dateOf(const rapidjson::Value& entry) {
    if (!entry.IsObject()) return "";
    auto it = entry.FindMember("date");
    if (it == entry.MemberEnd() || !it->value.IsString()) return "";
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

void setIntMember(rapidjson::Value& entry, const char* name, int value,
                  rapidjson::Document::AllocatorType& alloc) {
    if (entry.HasMember(name))
        entry[name].SetInt(value);
    else
        entry.AddMember(rapidjson::Value(name, alloc), rapidjson::Value(value), alloc);
}

// Totals only grow; a player does not reach two billion points, but a hand-edited file might.
int addSaturating(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

rapidjson::Value dayEntry(const std::string& date, int score,
                          rapidjson::Document::AllocatorType& alloc) {
    rapidjson::Value entry(rapidjson::kObjectType);
    entry.AddMember("date", rapidjson::Value(date.c_str(), alloc), alloc);
    entry.AddMember("score", score, alloc);
    entry.AddMember("high", score, alloc);
    return entry;
}

}  // namespace

constinit engine::Singleton<StatsHelper> StatsHelper::_instance{[] { return new StatsHelper(); }};

namespace {
constexpr const char* kHistoryWriter = "score history";
}  // namespace

void StatsHelper::resetInstanceForTesting() {
    engine::saveStatus().succeeded(kHistoryWriter);
    _instance.reset();
}

StatsHelper::StatsHelper() : history_(std::make_unique<History>()) {
    refreshToday();
}

StatsHelper::~StatsHelper() = default;

void StatsHelper::refreshToday() {
    today_ = engine::clock().localNow();
}

fs::path StatsHelper::scoreFilePath() const {
    return engine::files().writableDir() / kScoreFileName;
}

void StatsHelper::loadData() {
    loadLevelData();
    loadHistory();
}

void StatsHelper::loadLevelData() {
    const std::string path = engine::files().fullPathFor(stats::kLevelDataFile);
    if (path.empty()) {
        engine::logLine("cannot find Level Data file");
        return;
    }
    // Read by its name, as found above: a relative resource folder (a phone's assets) holds no
    // path that could be looked up a second time.
    std::optional<engine::Value> root = engine::readPlist(stats::kLevelDataFile);
    if (!root) {
        engine::logf("level table %s is not a property list", path.c_str());
        return;
    }
    if (std::optional<stats::LevelTable> table = stats::parseLevelTable(*root, path))
        levelTable_ = std::move(*table);
}

void StatsHelper::loadHistory() {
    historyLoaded_ = true;
    const fs::path path = scoreFilePath();
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        createScoreData();
        return;
    }
    std::optional<std::string> text = engine::readFileText(path);
    if (!text) {
        engine::logf("cannot read score history %s", path.string().c_str());
        fileNeedsMovingAside_ = true;
        return;
    }
    // Iterative parsing: deep nesting in a damaged file cannot exhaust the stack.
    rapidjson::Document parsed;
    parsed.Parse<rapidjson::kParseIterativeFlag>(text->data(), text->size());
    if (parsed.HasParseError()) {
        engine::logLine("parsing file fails, check if exist online or recreat data");
        fileNeedsMovingAside_ = true;
        return;
    }
    if (nestedDeeperThan(parsed, kMaxHistoryDepth)) {
        engine::logf("score history %s nests too deep; it is rebuilt at the next game",
                     path.string().c_str());
        fileNeedsMovingAside_ = true;
        return;
    }
    history_->doc.Swap(parsed);
    if (!isHistory(history_->doc)) {
        engine::logf("score history %s has no total and data; it is rebuilt at the next game",
                     path.string().c_str());
        fileNeedsMovingAside_ = true;
    }
}

void StatsHelper::createScoreData() {
    refreshToday();
    engine::store().setInt(kKeyYearDay, today_.tm_yday);
    engine::store().flush();

    rapidjson::Document& doc = history_->doc;
    auto& alloc = doc.GetAllocator();
    doc.SetObject();
    doc.AddMember("total", 0, alloc);
    rapidjson::Value data(rapidjson::kArrayType);
    data.PushBack(
        dayEntry(convertDateToString(today_.tm_mday, today_.tm_mon, today_.tm_year), 0, alloc),
        alloc);
    doc.AddMember("data", data, alloc);
    writeHistory();
}

void StatsHelper::addNewScore(int score) {
    if (!historyLoaded_) loadHistory();  // never replace a file that was not even read
    refreshToday();
    rapidjson::Document& doc = history_->doc;
    int total = 0;
    if (isHistory(doc)) {
        total = addSaturating(doc["total"].GetInt(), score);
    } else {
        // The history could not be read: start again, with the total the level progress kept.
        createScoreData();
        total = Score::getInstance()->getNewScore();
    }
    doc["total"].SetInt(total);

    auto& alloc = doc.GetAllocator();
    rapidjson::Value& data = doc["data"];
    const std::string todayText =
        convertDateToString(today_.tm_mday, today_.tm_mon, today_.tm_year);
    // Same day by the whole date of the last entry: the day of the year alone would merge a
    // game into an entry one year old.
    if (!data.Empty() && dateOf(data[data.Size() - 1]) == todayText) {
        rapidjson::Value& last = data[data.Size() - 1];
        setIntMember(last, "score", addSaturating(intMember(last, "score"), score), alloc);
        if (intMember(last, "high") < score) setIntMember(last, "high", score, alloc);
    } else {
        engine::store().setInt(kKeyYearDay, today_.tm_yday);
        engine::store().flush();
        data.PushBack(dayEntry(todayText, score, alloc), alloc);
    }
    writeHistory();
    pushLevelProgress(total);
}

void StatsHelper::pushLevelProgress(int total) {
    if (!hasLevelTable()) {
        engine::logLine("no level table: level progress not updated");
        return;
    }
    if (isMaxLevelReached()) return;
    const int last = levelTable_.back().threshold;
    Score::getInstance()->pushNewScore(total <= last ? total : last);
}

namespace {

// The outcome of a history write, on the thread that wrote it (the writer thread for a frame's).
void reportHistoryWrite(const engine::WriteOutcome& outcome, std::function<bool()> retry) {
    if (outcome.ok) {
        engine::saveStatus().succeeded(kHistoryWriter);
        return;
    }
    engine::logLine("cannot write data");
    // The document keeps the games; the next save point writes it again.
    engine::saveStatus().failed(kHistoryWriter, outcome.error, std::move(retry));
}

}  // namespace

bool StatsHelper::writeHistory(bool wait) {
    if (fileNeedsMovingAside_) moveUnreadableFileAside();
    if (fileNeedsMovingAside_) {
        engine::logLine("cannot write data");
        return false;
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    history_->doc.Accept(writer);
    std::string bytes(buffer.GetString(), buffer.GetSize());
    // A save point's retry must know whether it worked, so it writes at once.
    auto retry = [] {
        StatsHelper* self = _instance.current();
        return self && self->writeHistory(true);
    };
    if (wait || !engine::writesAreQueued()) {
        engine::WriteOutcome outcome;
        outcome.ok = engine::writeFileAtomically(scoreFilePath(), bytes);
        outcome.error = outcome.ok ? 0 : engine::lastWriteError();
        reportHistoryWrite(outcome, retry);
        return outcome.ok;
    }
    // In a frame the writer thread writes it, after what the frame queued before and before the
    // store's flush at the frame's end: the order in which the two always reached the disk.
    engine::writeFileInOrder(
        scoreFilePath(), std::move(bytes),
        [retry](const engine::WriteOutcome& outcome) { reportHistoryWrite(outcome, retry); });
    return true;
}

void StatsHelper::moveUnreadableFileAside() {
    if (engine::moveDamagedFileAside(scoreFilePath(), "score history"))
        fileNeedsMovingAside_ = false;
}

std::string StatsHelper::convertDateToString(int day, int month, int year) {
    return stats::convertDateToString(day, month, year);
}

bool StatsHelper::checkIfSameDate(int day, int month, int year, int index) const {
    const rapidjson::Document& doc = history_->doc;
    if (!isHistory(doc) || index < 0) return false;
    const rapidjson::Value& data = doc["data"];
    if (static_cast<rapidjson::SizeType>(index) >= data.Size()) return false;
    return stats::dateTextMatches(dateOf(data[static_cast<rapidjson::SizeType>(index)]), day, month,
                                  year);
}

bool StatsHelper::hasHistory() const {
    return isHistory(history_->doc);
}

int StatsHelper::historyTotal() const {
    return hasHistory() ? history_->doc["total"].GetInt() : 0;
}

std::vector<stats::HistoryEntry> StatsHelper::historyEntries() const {
    std::vector<stats::HistoryEntry> out;
    if (!hasHistory()) return out;
    for (const rapidjson::Value& entry : history_->doc["data"].GetArray())
        out.push_back(stats::HistoryEntry{dateOf(entry), intMember(entry, "score"),
                                          intMember(entry, "high")});
    return out;
}

stats::ChartValues StatsHelper::chartValuesForToday() {
    refreshToday();
    return stats::calculateChartValues(historyEntries(), todayChartDate());
}

bool StatsHelper::isMaxLevelReached() const {
    return hasLevelTable() &&
           Score::getInstance()->getCurLevel() + 1 >= static_cast<int>(levelTable_.size());
}

void StatsHelper::increaseLevel() {
    if (!hasLevelTable() || isMaxLevelReached()) return;
    Score::getInstance()->pushCurLevel(1);
}

void StatsHelper::updateOldScore() {
    Score::getInstance()->pushOldScore(Score::getInstance()->getNewScore());
}

int StatsHelper::currentLevelRow() const {
    if (!hasLevelTable()) return 0;
    const int level = Score::getInstance()->getCurLevel();
    const int last = static_cast<int>(levelTable_.size()) - 1;
    return level < 0 ? 0 : (level > last ? last : level);
}
