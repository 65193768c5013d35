// The engine log: one line per call to stderr (on Android to the system log instead, tagged by
// the subsystem that wrote it), to the log file when one is set, and to any sinks (tests capture
// lines there). Thread-safe. Never log secrets: keys, credentials, request bodies.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// printf-style; a trailing newline is added.
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(const std::string& line);

// Also append every line to `file` (empty path: stop).
void setLogFile(const std::filesystem::path& file);
// Silence stderr (the program's --quiet, noisy tests); sinks and the file still get lines.
void setLogToStderr(bool on);

using LogSinkId = std::uint64_t;
LogSinkId addLogSink(std::function<void(const std::string& line)> sink);
void removeLogSink(LogSinkId id);

}  // namespace engine
