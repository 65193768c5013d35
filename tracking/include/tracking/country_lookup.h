// The one-off lookup of the user's country from an IP-geolocation service (COUNTRY_LOOKUP_HOST,
// path "json"). TrackingManager starts it and stores what it finds.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/http.h"

namespace tracking {

inline constexpr const char* kCountryLookupTag = "GET_COUNTRY";

// Sends the lookup at once (past the client's queue). `onFound` runs on the main thread, and
// only for a 200 answer whose JSON object has a string member "country".
void requestCountry(std::function<void(const std::string& country)> onFound);

// The country an answer carries, or nothing for a failed answer, another status than 200, a
// body that is not a JSON object, or no string member "country".
std::optional<std::string> countryFromResponse(const engine::HttpResponse& response);

// Sends the lookup to a loopback server instead ("http://127.0.0.1:port/"), for the desktop
// program and tests; other addresses are refused with a log line. Empty: the build's host.
bool setCountryLookupBaseUrlOverride(const std::string& baseUrl);

}  // namespace tracking
