// Font copying with a fallback, so a machine without the optional DejaVu extras still builds.
#include "fonts_copy.h"

#include <cstdio>
#include <system_error>

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// Picks the source font or its fallback, copies it over the target and then puts the licence
// beside it, stopping at the first failure with the reason in `error`, which must not be null.
bool copyOver(const fs::path& from, const fs::path& to, std::string* error) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) *error = "cannot copy " + from.string() + " to " + to.string() + ": " + ec.message();
    return !ec;
}

}  // namespace

bool copyFont(const Entry& e, const fs::path& target, std::string* error) {
    fs::path source = e.arg("source");
    std::error_code ec;
    if (!fs::is_regular_file(source, ec) && e.has("fallback")) {
        std::fprintf(stderr, "assetgen: %s is not installed; %s uses %s instead\n", source.c_str(),
                     e.name.c_str(), e.arg("fallback").c_str());
        source = e.arg("fallback");
    }
    // Checks whichever path was chosen, so a missing fallback ends here as well.
    if (!fs::is_regular_file(source, ec)) {
        *error = "font " + source.string() + " for " + e.name + " is not installed";
        return false;
    }
    if (!copyOver(source, target, error)) return false;
    if (e.has("licence")) {
        fs::path licence = e.arg("licence");
        // The default name follows the font that was chosen: Foo.ttf gives Foo.LICENSE.txt.
        std::string name = e.arg("licencefile", source.stem().string() + ".LICENSE.txt");
        // A failure here returns false with the font already copied.
        if (!copyOver(licence, target.parent_path() / name, error)) return false;
    }
    return true;
}

}  // namespace assetgen
