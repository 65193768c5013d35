// Manifest reading and checking, shared by the generator and the tests.
#include "manifest.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace assetgen {

std::string Entry::arg(const std::string& key, const std::string& fallback) const {
    auto it = args.find(key);
    return it == args.end() ? fallback : it->second;
}

// The number must use up the whole value: "2.5" gives 2.5, while "2.5px" stops at the p and gives
// the fallback, with no error recorded.
float Entry::num(const std::string& key, float fallback) const {
    auto it = args.find(key);
    if (it == args.end()) return fallback;
    char* end = nullptr;
    float v = std::strtof(it->second.c_str(), &end);
    return (end && *end == '\0') ? v : fallback;
}

// Splits at the first x, so "120x80" gives 120 and 80, while "1x2x3" fails on the leftover "x3".
// Once an x is found both outputs are written even if the result is false, so test the result
// before using them.
bool Entry::size(float* w, float* h) const {
    std::string s = arg("size");
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    char* e1 = nullptr;
    char* e2 = nullptr;
    // The halves need named strings because e1 and e2 point into their buffers and are read after
    // the conversions.
    std::string a = s.substr(0, x), b = s.substr(x + 1);
    *w = std::strtof(a.c_str(), &e1);
    *h = std::strtof(b.c_str(), &e2);
    return !a.empty() && !b.empty() && *e1 == '\0' && *e2 == '\0' && *w > 0 && *h > 0;
}

// The pointers refer into entries, in manifest order, and dangle once entries grows or the
// Manifest goes away; find and atlas return the same kind of pointer.
std::vector<const Entry*> Manifest::ofKind(const std::string& kind) const {
    std::vector<const Entry*> out;
    for (const auto& e : entries)
        if (e.kind == kind) out.push_back(&e);
    return out;
}

const Entry* Manifest::find(const std::string& kind, const std::string& name) const {
    for (const auto& e : entries)
        if (e.kind == kind && e.name == name) return &e;
    return nullptr;
}

const Entry* Manifest::atlas(const std::string& stem) const {
    for (const auto& e : entries)
        if (e.kind == "atlas" && std::filesystem::path(e.name).stem() == stem) return &e;
    return nullptr;
}

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string cur;
    // The flag any tells an empty quoted word from no word: "" yields an empty word, a run of
    // blanks yields none. Quotes are dropped and only switch grouping, so key="a b" becomes the
    // single word key=a b.
    bool quoted = false, any = false;
    for (char ch : line) {
        if (ch == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (ch == ' ' || ch == '\t')) {
            if (any) words.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += ch;
            any = true;
        }
    }
    if (any) words.push_back(cur);
    return words;
}

Manifest parseManifest(const std::string& text) {
    static const std::set<std::string> kinds = {"file", "frame", "font", "sound", "plist", "atlas"};
    Manifest m;
    std::istringstream in(text);
    std::string line;
    int no = 0;
    // Captures no by reference, so a message carries the line number current at the call; the
    // cross checks rely on this when they set no again.
    auto fail = [&](const std::string& why) {
        m.errors.push_back("line " + std::to_string(no) + ": " + why);
    };
    while (std::getline(in, line)) {
        ++no;
        size_t hash = line.find('#');
        // A '#' inside quotes is part of a name; only unquoted ones start a comment.
        if (hash != std::string::npos) {
            size_t quotes = 0;
            for (size_t i = 0; i < hash; ++i) quotes += line[i] == '"';
            if (quotes % 2 == 0) line.resize(hash);
        }
        auto words = splitWords(line);
        if (words.empty()) continue;
        // A second search line replaces the paths of the first instead of adding to them.
        if (words[0] == "search") {
            m.searchPaths.assign(words.begin() + 1, words.end());
            continue;
        }
        if (!kinds.count(words[0])) {
            fail("unknown kind '" + words[0] + "'");
            continue;
        }
        if (words.size() < 3) {
            fail("'" + words[0] + "' needs a name and a place");
            continue;
        }
        Entry e;
        e.kind = words[0], e.name = words[1], e.via = words[2], e.line = no;
        size_t i = 3;
        // The recipe may be left out: a fourth word holding = is already an argument, and recipe
        // stays empty.
        if (i < words.size() && words[i].find('=') == std::string::npos) e.recipe = words[i++];
        for (; i < words.size(); ++i) {
            size_t eq = words[i].find('=');
            if (eq == std::string::npos || eq == 0) {
                fail("'" + words[i] + "' is not key=value");
                continue;
            }
            // Cuts at the first =, so a value may hold more of them; a repeated key keeps its last
            // value.
            e.args[words[i].substr(0, eq)] = words[i].substr(eq + 1);
        }
        m.entries.push_back(std::move(e));
    }
    // Cross checks: every frame sits in a listed atlas, no name is made twice, and every file
    // is placed under a search path the game really has.
    std::set<std::string> frames, places;
    // This has to be a second pass, because a frame may come before its atlas and a search line
    // after the files that use it.
    for (const auto& e : m.entries) {
        no = e.line;
        if (e.kind == "frame") {
            if (!m.atlas(e.via))
                fail("frame '" + e.name + "' names no listed atlas '" + e.via + "'");
            if (!frames.insert(e.name).second) fail("frame '" + e.name + "' listed twice");
            float w, h;
            if (!e.size(&w, &h)) fail("frame '" + e.name + "' needs size=WxH");
            continue;
        }
        bool known = e.via == "root";
        for (const auto& p : m.searchPaths) known = known || p == e.via;
        if (!known) fail("'" + e.name + "' is placed under '" + e.via + "', not a search path");
        // An alias names a file that another line makes (same place, other lookup name).
        if (e.recipe == "alias") continue;
        // With an empty root the relative path is the key: "a.png" via x and "x/a.png" via root
        // both give x/a.png and clash.
        if (!places.insert(placedPath("", e).string()).second)
            fail("'" + e.name + "' is placed twice");
    }
    if (m.searchPaths.empty()) m.errors.push_back("no 'search' line");
    return m;
}

// An unreadable file comes back as a manifest with one error and no entries, so callers must look
// at errors.
Manifest loadManifest(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Manifest m;
        m.errors.push_back("cannot read " + path.string());
        return m;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return parseManifest(ss.str());
}

std::filesystem::path placedPath(const std::filesystem::path& root, const Entry& e) {
    if (e.via == "root") return root / e.name;
    return root / e.via / e.name;
}

}  // namespace assetgen
