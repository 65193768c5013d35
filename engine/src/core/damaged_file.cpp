#include "engine/damaged_file.h"

#include <string>

#include "engine/log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// name.bad, .bad.1 ... .bad.999: enough for any real history of damage, and bounded.
constexpr int kMaxBadCopies = 1000;

}  // namespace

bool moveDamagedFileAside(const fs::path& path, const char* what) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return true;
    // Never overwrite an earlier copy: each one may be all that is left of a record.
    fs::path target = path.string() + ".bad";
    for (int i = 1; fs::exists(target, ec) && i < kMaxBadCopies; ++i)
        target = path.string() + ".bad." + std::to_string(i);
    if (fs::exists(target, ec)) {
        // Every name is taken: keep the file where it is rather than replace a copy.
        engine::logf("cannot move unreadable %s %s aside: %d copies already kept", what,
                     path.string().c_str(), kMaxBadCopies);
        return false;
    }
    fs::rename(path, target, ec);
    if (ec) {
        engine::logf("cannot move unreadable %s %s aside: %s", what, path.string().c_str(),
                     ec.message().c_str());
        return false;
    }
    engine::logf("unreadable %s moved to %s", what, target.string().c_str());
    return true;
}

}  // namespace engine
