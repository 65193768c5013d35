// The ladder of named levels read from "LevelData.plist": row i is level i, with the cumulative
// progress value at which it begins.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/value.h"

namespace stats {

inline constexpr const char* kLevelDataFile = "LevelData.plist";

struct LevelRow {
    std::string name;   // shown without its first six characters in the information text
    int threshold = 0;  // progress value at which the level begins
};

using LevelTable = std::vector<LevelRow>;

// Reads a level table from a property list root (an array of [name, threshold, ...] rows).
// A table that the level arithmetic cannot use (fewer than two rows, a row without a name or
// a whole-number threshold, thresholds that do not rise) gives nullopt and a log line naming
// `what` and the fault.
std::optional<LevelTable> parseLevelTable(const engine::Value& root, const std::string& what);

}  // namespace stats
