/*
 * Checks an e-mail address, length first, so the regex only runs on bounded input.
 */
#include "app/verify_email.h"

#include <regex>

bool VerifyEmail(const std::string& text) {
    if (text.size() > kMaxEmailBytes) return false;
    static const std::regex pattern(R"((\w+)(\.|_)?(\w*)@(\w+)(\.(\w+))+)", std::regex::ECMAScript);
    return std::regex_match(text, pattern);
}
