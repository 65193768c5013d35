/*
 * Builds the level table from an already parsed array of name and threshold rows. It is all or
 * nothing: the first bad row logs its reason through reject and yields no table, so a caller never
 * receives a partial one.
 */
#include "stats/level_table.h"

#include <cmath>
#include <limits>

#include "engine/log.h"

namespace stats {

namespace {

// Thresholds are whole numbers; a <real> holding one is taken as well.
bool readThreshold(const engine::Value& v, int& out) {
    if (v.type() == engine::Value::Type::Int) {
        out = v.asInt();
        return true;
    }
    if (v.type() == engine::Value::Type::Double) {
        const double d = v.asDouble();
        // The range is tested before the cast, since converting a double outside int's range is
        // undefined. 300.0 becomes 300, while 300.5 fails the floor test.
        if (std::isfinite(d) && std::floor(d) == d && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(d);
            return true;
        }
    }
    return false;
}

std::optional<LevelTable> reject(const std::string& what, const std::string& why) {
    engine::logf("level table %s not used: %s", what.c_str(), why.c_str());
    return std::nullopt;
}

}  // namespace

std::optional<LevelTable> parseLevelTable(const engine::Value& root, const std::string& what) {
    if (root.type() != engine::Value::Type::Vector) return reject(what, "root is not an array");
    LevelTable table;
    const engine::ValueVector& rows = root.asVector();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string where = "row " + std::to_string(i);
        const engine::ValueVector& row = rows[i].asVector();
        if (rows[i].type() != engine::Value::Type::Vector || row.size() < 2)
            return reject(what, where + " is not an array of a name and a threshold");
        if (row[0].type() != engine::Value::Type::String)
            return reject(what, where + " has no name");
        LevelRow parsed{row[0].asString(), 0};
        if (!readThreshold(row[1], parsed.threshold))
            return reject(what, where + " has no whole-number threshold");
        // Strictly rising thresholds keep neighbouring rows different, and the level plan divides
        // by that difference. Equal neighbours such as 100 and 100 are refused.
        if (!table.empty() && parsed.threshold <= table.back().threshold)
            return reject(what, where + " does not rise above the row before it");
        table.push_back(std::move(parsed));
    }
    // The level plan shows a current and a next level, so a single row is not enough.
    if (table.size() < 2) return reject(what, "fewer than two rows");
    return table;
}

}  // namespace stats
