/*
 * Tells whether an address points at this machine: it cuts the authority out of an http or https
 * URL, splits off the port and compares the host as text, without looking up a name.
 */
#include <string>

#include "engine/http.h"

namespace engine {

bool isLoopbackUrl(const std::string& url) {
    std::string rest;
    if (url.rfind("http://", 0) == 0)
        rest = url.substr(7);
    else if (url.rfind("https://", 0) == 0)
        rest = url.substr(8);
    else
        return false;

    const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    // "127.0.0.1@elsewhere" would send us elsewhere with a user name.
    if (authority.find('@') != std::string::npos) return false;

    std::string host = authority;
    std::string port;
    // An IPv6 host holds colons itself, so the port is looked for only after the bracket:
    // "[::1]:80" gives the host "[::1]" and the port "80".
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string::npos) return false;
        host = authority.substr(0, close + 1);
        const std::string after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return false;
            port = after.substr(1);
        }
    } else if (const auto colon = authority.find(':'); colon != std::string::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    for (char ch : port)
        if (ch < '0' || ch > '9') return false;
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

}  // namespace engine
