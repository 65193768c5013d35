// XML property lists (dict, array, string, integer, real, true, false, date, data) read into
// generic values: dict -> map, array -> vector, integer -> int, real -> double, date and data
// -> string.
#pragma once

#include <optional>
#include <string>

#include "engine/value.h"

namespace engine {

// Parses plist XML text; nullopt (and a log line naming `what`) when it is not a property list.
std::optional<Value> parsePlist(const std::string& xml, const std::string& what = "plist");
// Reads a property list by resource name through the search paths.
std::optional<Value> readPlist(const std::string& name);

}  // namespace engine
