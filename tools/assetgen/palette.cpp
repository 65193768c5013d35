// Colour names the manifest may use.
#include <map>
#include <string>

#include "palette.h"

namespace assetgen::palette {

// The table is built on the first call and kept. A misspelt name gives amber without any error, so
// it looks the same in the picture as a deliberate "amber".
Rgba named(const std::string& name) {
    static const std::map<std::string, Rgba> table = {
        {"violet", violet()},       {"amber", amber()}, {"orange", orange()},
        {"pink", pink()},           {"red", red()},     {"green", green()},
        {"blue", blue()},           {"lime", lime()},   {"teal", teal()},
        {"cream", cream()},         {"panel", panel()}, {"muted", rgb(128, 104, 86)},
        {"dark", backgroundLight()}};
    auto it = table.find(name);
    return it == table.end() ? amber() : it->second;
}

}  // namespace assetgen::palette
