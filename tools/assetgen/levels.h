// The level ladder shipped as "LevelData.plist": rows of [name, threshold].
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct LevelRow {
    std::string name;  // every name starts with "Level " so the text without it reads well
    int threshold;     // cumulative points at which the level begins; strictly rising
};

const std::vector<LevelRow>& levelTable();

// The property list text: a root array of [string, integer] arrays.
std::string levelPlist(const std::vector<LevelRow>& rows);

}  // namespace assetgen
