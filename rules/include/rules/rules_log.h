// Where the rules' few log lines go (a damaged saved piece or cell). Standard error until the
// game points them at its own log. Main thread only.
#pragma once

#include <string>

using RulesLogSink = void (*)(const std::string& line);

// nullptr puts the lines back on standard error.
void setRulesLogSink(RulesLogSink sink);
void rulesLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
