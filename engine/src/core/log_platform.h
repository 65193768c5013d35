// The log's sink of each platform. On the desktop the lines go to stderr and to blockgame.log
// (log.cpp); on a phone stderr goes nowhere, so they go to the Android log instead, each under
// the tag of the part that wrote it ("main" for the start hook's line).
#pragma once

#include <string>

namespace engine::detail {

struct TaggedLine {
    std::string tag;
    std::string message;
};
// "subsystem: text" -> {"subsystem", "text"} when the part before ": " is a short name of
// lower-case letters, digits, spaces, '-' or '_'; otherwise {"blockgame", line}.
TaggedLine tagOf(const std::string& line);

// Whether this platform has a log of its own that replaces stderr.
bool hasSystemLog();
// Writes one line to the platform's own log (nothing where there is none).
void writeSystemLog(const std::string& line);

}  // namespace engine::detail
