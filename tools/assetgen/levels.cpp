// Thresholds grow a little faster than linearly: a regular player (a few thousand points a day)
// climbs the first levels within days and the last ones over two months or so.
#include "levels.h"

namespace assetgen {

const std::vector<LevelRow>& levelTable() {
    static const std::vector<LevelRow> rows = {
        {"Level Novice", 0},        {"Level Rookie", 500},      {"Level Learner", 1500},
        {"Level Player", 3000},     {"Level Stacker", 5000},    {"Level Builder", 8000},
        {"Level Crafter", 12000},   {"Level Skilled", 17000},   {"Level Adept", 23000},
        {"Level Expert", 30000},    {"Level Veteran", 40000},   {"Level Master", 52000},
        {"Level Ace", 66000},       {"Level Elite", 82000},     {"Level Hero", 100000},
        {"Level Sage", 120000},     {"Level Genius", 145000},   {"Level Wizard", 175000},
        {"Level Champion", 210000}, {"Level Legend", 250000},   {"Level Mythic", 300000},
        {"Level Titan", 360000},    {"Level Immortal", 430000}, {"Level Supreme", 510000},
    };
    return rows;
}

std::string levelPlist(const std::vector<LevelRow>& rows) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<array>\n";
    for (const auto& r : rows)
        xml += "  <array><string>" + r.name + "</string><integer>" + std::to_string(r.threshold) +
               "</integer></array>\n";
    xml += "</array>\n</plist>\n";
    return xml;
}

}  // namespace assetgen
