// The list of every resource name the screens use, read by the generator (what to make and
// where to put it) and by the tests (what must resolve, and how the screens look it up).
//
// One entry per line:  kind  "name"  via  recipe  key=value ...
//   kind    file | frame | font | sound | plist | atlas
//   name    exactly as the code asks for it (quote names with spaces)
//   via     for files: the search path that finds it ("root" for the resource root);
//           for frames: the atlas holding it (the stem of an atlas name, e.g. texture4x-0)
//   recipe  how the generator makes it; key=value arguments follow
// A line "search p1 p2 ..." gives the game's search paths in order.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

struct Entry {
    std::string kind, name, via, recipe;
    std::map<std::string, std::string> args;
    int line = 0;

    bool has(const std::string& key) const { return args.count(key) != 0; }
    std::string arg(const std::string& key, const std::string& fallback = "") const;
    float num(const std::string& key, float fallback = 0) const;
    // "size=WxH" in design units; false when missing or malformed.
    bool size(float* w, float* h) const;
};

struct Manifest {
    std::vector<std::string> searchPaths;
    std::vector<Entry> entries;
    std::vector<std::string> errors;  // one line per problem, with its line number

    std::vector<const Entry*> ofKind(const std::string& kind) const;
    const Entry* find(const std::string& kind, const std::string& name) const;
    // The atlas entry whose file stem is `stem` ("texture4x-0"), or null.
    const Entry* atlas(const std::string& stem) const;
};

Manifest parseManifest(const std::string& text);
Manifest loadManifest(const std::filesystem::path& path);

// Where a file-like entry lives under the resource root: <root>/<via>/<name>, or <root>/<name>
// for "root". Frames have no file of their own.
std::filesystem::path placedPath(const std::filesystem::path& root, const Entry& e);

// Splits a line into words; double quotes group words with spaces, also after "key=".
std::vector<std::string> splitWords(const std::string& line);

}  // namespace assetgen
