// The engine log. One recursive mutex keeps lines whole across threads and lets a sink log
// without deadlocking (its own line simply goes through the same path).
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <vector>

#include "core/log_platform.h"

namespace engine {

namespace {

struct LogState {
    std::recursive_mutex mutex;
    bool toStderr = true;
    std::ofstream file;
    std::map<LogSinkId, std::function<void(const std::string&)>> sinks;
    LogSinkId nextId = 1;
};

LogState& state() {
    static LogState* s = new LogState;  // never destroyed: threads may log during exit
    return *s;
}

}  // namespace

void logLine(const std::string& line) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (detail::hasSystemLog()) {
        detail::writeSystemLog(line);
    } else if (s.toStderr) {
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }
    if (s.file.is_open()) {
        s.file << line << '\n';
        s.file.flush();
    }
    // A sink may remove itself while running; walk a copy of the ids.
    std::vector<LogSinkId> ids;
    ids.reserve(s.sinks.size());
    for (auto& [id, sink] : s.sinks) ids.push_back(id);
    for (LogSinkId id : ids) {
        auto it = s.sinks.find(id);
        if (it == s.sinks.end()) continue;
        auto sink = it->second;
        sink(line);
    }
}

void logf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        line.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(line.data(), line.size(), format, args);
        line.resize(static_cast<std::size_t>(n));
    }
    va_end(args);
    logLine(line);
}

void setLogFile(const std::filesystem::path& file) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    if (file.empty()) return;
    s.file.open(file, std::ios::app);
    if (!s.file.is_open() && s.toStderr)
        std::fprintf(stderr, "log: cannot open log file %s\n", file.c_str());
}

void setLogToStderr(bool on) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

LogSinkId addLogSink(std::function<void(const std::string& line)> sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    LogSinkId id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void removeLogSink(LogSinkId id) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

}  // namespace engine
