/*
 * Formats each message into a 256-byte line, cutting off longer text, and passes it to the
 * installed sink, or to stderr while the sink is null.
 */
#include "rules/rules_log.h"

#include <cstdarg>
#include <cstdio>

namespace {

RulesLogSink& sink() {
    static RulesLogSink current = nullptr;
    return current;
}

}  // namespace

void setRulesLogSink(RulesLogSink newSink) {
    sink() = newSink;
}

void rulesLog(const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (RulesLogSink s = sink()) {
        s(line);
    } else {
        std::fprintf(stderr, "%s\n", line);
    }
}
