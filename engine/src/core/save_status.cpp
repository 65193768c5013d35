/*
 * Remembers which writers failed their last save and turns the oldest such failure into a text for
 * the player. Writers report through failed() and succeeded(), and a change in version() tells
 * readers to ask again. All SaveStatus objects share one State behind one mutex.
 */
#include "engine/save_status.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct Problem {
    int error = 0;
    // May be empty; retryFailed() then skips this problem.
    std::function<bool()> retry;
    std::uint64_t order = 0;  // the oldest problem is the one shown
};

struct State {
    mutable std::mutex mutex;
    std::map<std::string, Problem> problems;
    std::uint64_t version = 0;
    std::uint64_t nextOrder = 0;
};

State& state() {
    static State* s = new State;  // never destroyed: writers may report during exit
    return *s;
}

}  // namespace

std::string saveFailureReason(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return "the disk is full";
        case EROFS:
            return "the disk is read-only";
        case EACCES:
        case EPERM:
            return "the data folder may not be written";
        case EIO:
            return "the disk failed";
        case 0:
            return "the data could not be written";
        default:
            return std::strerror(error);
    }
}

void SaveStatus::succeeded(const std::string& writer) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Success with no problem on record leaves the version alone, so ordinary saves cause no
    // refresh.
    if (s.problems.erase(writer) > 0) ++s.version;
}

void SaveStatus::failed(const std::string& writer, int error, std::function<bool()> retry) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // A repeated failure keeps its first order. If A fails, then B, then A again, A still has
    // order 0 and its reason is shown. The version moves for a new problem or a different error
    // code, not for a mere repeat.
    auto [it, added] = s.problems.try_emplace(writer);
    if (added) it->second.order = s.nextOrder++;
    if (added || it->second.error != error) ++s.version;
    it->second.error = error;
    it->second.retry = std::move(retry);
}

bool SaveStatus::allSaved() const {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.problems.empty();
}

std::string SaveStatus::reason() const {
    State& s = state();
    std::lock_guard lock(s.mutex);
    const Problem* oldest = nullptr;
    for (const auto& [writer, p] : s.problems)
        if (!oldest || p.order < oldest->order) oldest = &p;
    return oldest ? saveFailureReason(oldest->error) : "";
}

std::string SaveStatus::notice() const {
    // reason() takes the mutex itself, which is not recursive, so it must not be held here.
    const std::string why = reason();
    return why.empty() ? "" : "Your progress could not be saved: " + why;
}

bool SaveStatus::retryFailed() {
    // Copies, because a retry that calls succeeded() or failed() would deadlock on the held mutex
    // and could change the map under the loop.
    std::vector<std::function<bool()>> retries;
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        for (const auto& [writer, p] : s.problems)
            if (p.retry) retries.push_back(p.retry);
    }
    // Outside the lock: a retry reports its own result.
    for (const auto& retry : retries) retry();
    // The retries' own results are ignored; what counts is whether problems remain, including
    // those without a retry.
    return allSaved();
}

std::uint64_t SaveStatus::version() const {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.version;
}

void SaveStatus::reset() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.problems.clear();
    ++s.version;
}

SaveStatus& saveStatus() {
    static SaveStatus instance;
    return instance;
}

}  // namespace engine
