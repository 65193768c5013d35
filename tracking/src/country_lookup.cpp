/*
 * Builds the lookup request, sends it and reduces the answer to a country string. requestCountry
 * takes its address from the loopback override if one is set, otherwise from the build's setting,
 * and its callback passes the answer through countryFromResponse. The override is shared by the
 * whole process and read when a request is made, so it must be set beforehand.
 */
#include "tracking/country_lookup.h"

#include <blockgame/build_settings.h>
#include <rapidjson/document.h>

#include "engine/log.h"

namespace tracking {
namespace {

std::string& baseUrlOverride() {
    static std::string url;
    return url;
}

std::string lookupBaseUrl() {
    if (!baseUrlOverride().empty()) return baseUrlOverride();
    // Over TLS unless the build's setting names its scheme itself: a plain answer could be
    // rewritten by anyone on the way.
    std::string host = blockgame::settings::kCountryLookupHost;
    // rfind with position 0 matches only at the start of the string. After this line the host
    // cannot be empty, which the call to back() below relies on.
    if (host.rfind("http://", 0) != 0 && host.rfind("https://", 0) != 0) host = "https://" + host;
    if (host.back() != '/') host += '/';
    return host;
}

}  // namespace

void requestCountry(std::function<void(const std::string& country)> onFound) {
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Get;
    request.url = lookupBaseUrl() + "json";
    request.headers = {"Content-Type:application/json; charset=utf-8"};
    request.tag = kCountryLookupTag;
    request.callback = [onFound = std::move(onFound)](const engine::HttpResponse& response) {
        // A failed or unusable answer ends here without calling onFound, so the caller gets no
        // sign of it.
        if (auto country = countryFromResponse(response); country && onFound) onFound(*country);
    };
    engine::httpClient().sendImmediate(std::move(request));
}

std::optional<std::string> countryFromResponse(const engine::HttpResponse& response) {
    if (!response.succeeded || response.statusCode != 200) return std::nullopt;
    rapidjson::Document document;
    // Without recursion: a hostile answer nested a million deep would exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(response.body.data(), response.body.size());
    // The object check must come before FindMember, which rapidjson allows only on objects.
    if (document.HasParseError() || !document.IsObject()) {
        engine::logLine("country lookup: the answer is not a JSON object");
        return std::nullopt;
    }
    const rapidjson::Value& root = document;
    auto it = root.FindMember("country");
    if (it == root.MemberEnd() || !it->value.IsString()) {
        engine::logLine("country lookup: the answer has no country");
        return std::nullopt;
    }
    // The length is passed along so that a zero character inside the string does not cut it short.
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

// An empty address removes the override. A refused one leaves the previous override in place.
bool setCountryLookupBaseUrlOverride(const std::string& baseUrl) {
    if (!baseUrl.empty() && !engine::isLoopbackUrl(baseUrl)) {
        engine::logLine(
            "country lookup: address override refused, only loopback addresses are allowed");
        return false;
    }
    baseUrlOverride() = baseUrl;
    // The closing slash is needed because requestCountry appends "json" directly.
    if (!baseUrl.empty() && baseUrl.back() != '/') baseUrlOverride() += '/';
    return true;
}

}  // namespace tracking
