/*
 * Recognises addresses whose host is "invalid" or ends in ".invalid", and gives for such an
 * address an error text that names the build setting with the same host. Both public functions
 * first reduce the address to its bare host, so port, path and letter case play no part in the
 * match. No state is kept between calls.
 */
#include "placeholder_host.h"

#include <blockgame/build_settings.h>

#include <algorithm>
#include <cctype>

#include "engine/http.h"

namespace engine {

namespace {

// The host of an address, lower case, without user part, port or a closing dot.
std::string hostOf(const std::string& url) {
    const auto scheme = url.find("://");
    std::string rest = scheme == std::string::npos ? url : url.substr(scheme + 3);
    std::string host = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
    if (!host.empty() && host.front() == '[') {
        // Without a closing bracket find gives npos, npos + 1 wraps to 0, and the host becomes
        // empty.
        host = host.substr(0, host.find(']') + 1);
    } else if (const auto colon = host.find(':'); colon != std::string::npos) {
        host.resize(colon);
    }
    while (!host.empty() && host.back() == '.') host.pop_back();
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host;
}

bool isPlaceholderHost(const std::string& host) {
    const std::string domain = "invalid";
    if (host == domain) return true;
    // The dot is part of the comparison, so "shop.invalid" matches and "notinvalid" doesn't.
    return host.size() > domain.size() + 1 &&
           host.compare(host.size() - domain.size() - 1, std::string::npos, "." + domain) == 0;
}

}  // namespace

bool isPlaceholderUrl(const std::string& url) {
    return isPlaceholderHost(hostOf(url));
}

namespace http_detail {

std::optional<std::string> placeholderHostError(const std::string& url) {
    const std::string host = hostOf(url);
    if (!isPlaceholderHost(host)) return std::nullopt;
    namespace s = blockgame::settings;
    const std::pair<const char*, const char*> settings[] = {
        {"COUNTRY_LOOKUP_HOST", s::kCountryLookupHost},
        {"FEEDBACK_HOST", s::kFeedbackHost},
        {"BACKEND_BASE_URL_PRODUCTION", s::kBackendBaseUrlProduction},
        {"BACKEND_BASE_URL_TEST", s::kBackendBaseUrlTest},
        {"STORE_LINK", s::kStoreLink},
    };
    // The first match wins if two settings share a host.
    for (const auto& [name, value] : settings)
        if (hostOf(value) == host)
            return std::string("placeholder host, set the build setting ") + name;
    return std::string("placeholder host, set the build setting that holds this address");
}

}  // namespace http_detail
}  // namespace engine
