/*
 * Splits a log line into tag and message for Android's system log; elsewhere hasSystemLog() is
 * false and writeSystemLog() does nothing.
 */
#include "core/log_platform.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine::detail {

namespace {
constexpr std::size_t kLongestTag = 23;  // what older Android releases accept
}

TaggedLine tagOf(const std::string& line) {
    const std::size_t colon = line.find(": ");
    // The first ": " ends the tag: "files: cannot write" gives "files" and "cannot write". With an
    // empty tag, or one over 23 characters, the whole line goes under the default tag.
    if (colon == std::string::npos || colon == 0 || colon > kLongestTag) return {"blockgame", line};
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = line[i];
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '_';
        if (!ok) return {"blockgame", line};
    }
    return {line.substr(0, colon), line.substr(colon + 2)};
}

#ifdef __ANDROID__
bool hasSystemLog() {
    return true;
}

void writeSystemLog(const std::string& line) {
    const TaggedLine tagged = tagOf(line);
    __android_log_write(ANDROID_LOG_INFO, tagged.tag.c_str(), tagged.message.c_str());
}
#else
bool hasSystemLog() {
    return false;
}

void writeSystemLog(const std::string&) {}
#endif

}  // namespace engine::detail
