/*
 * Loads or creates the installation's identifier and serves it to two helper classes. The
 * constructor does all the work: it reads the file, checks the form, makes and stores a new
 * identifier if needed, then registers the answer. The identifier is fixed from then on, and the
 * destructor only takes the registrations back.
 */
#include "desktop_host/advertising_id.h"

#include <cstdio>
#include <random>

#include "engine/files.h"
#include "engine/log.h"
#include "host/local_host.h"

namespace desktop_host {

namespace {

constexpr const char* kRegistrationHelper = "com/pelvon/utility/BRXHelper";
constexpr const char* kUtility = "com/pelvon/utility/Utility";
constexpr const char* kMethod = "getAdvertisingID";
constexpr const char* kSignature = "()Ljava/lang/String;";

// A random (version 4) identifier. From the system's entropy, not the game's seeded generator:
// two installations started with the same seed must not share one.
std::string makeId() {
    std::random_device entropy;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    for (int i = 0; i < 32; ++i) {
        int d = digit(entropy);
        // i counts hexadecimal digits without dashes, so 12 is the first digit of the third group
        // and 16 the first of the fourth.
        if (i == 12) d = 4;            // version
        // Keeps the two low bits and sets the top one, which leaves 8, 9, a or b: 13 & 3 is 1,
        // giving 9.
        if (i == 16) d = 8 | (d & 3);  // variant
        id += "0123456789abcdef"[d];
        // Dashes after digits 7, 11, 15 and 19 land at text positions 8, 13, 18 and 23, where
        // isWellFormed() expects them.
        if (i == 7 || i == 11 || i == 15 || i == 19) id += '-';
    }
    return id;
}

}  // namespace

// Checks the form only; version and variant digits are not looked at, so an identifier from
// elsewhere is accepted too.
bool AdvertisingId::isWellFormed(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

AdvertisingId::AdvertisingId(const std::filesystem::path& dataDir)
    : file_(dataDir / "advertising_id") {
    std::error_code error;
    if (std::filesystem::exists(file_, error)) {
        // A file that cannot be read counts as empty text and so as damaged. Trailing line ends
        // are cut because the file is written with one.
        std::string text = engine::readFileText(file_).value_or("");
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (isWellFormed(text)) {
            id_ = text;
        } else {
            // Kept for a look rather than overwritten.
            std::filesystem::path aside = file_;
            aside += ".damaged";
            std::filesystem::rename(file_, aside, error);
            engine::logf(
                "advertising id: %s holds no identifier; set aside as %s, a new one is made",
                file_.c_str(), aside.c_str());
        }
    }
    if (id_.empty()) {
        id_ = makeId();
        if (!engine::writeFileAtomically(file_, id_ + "\n"))
            engine::logf("advertising id: cannot write %s; this run uses one of its own",
                         file_.c_str());
    }
    // The handlers hold a copy of the text rather than a pointer to this object.
    const std::string id = id_;
    for (const char* classPath : {kRegistrationHelper, kUtility})
        LocalHost::registerMethod(classPath, kMethod, kSignature,
                                  [id](const HostArgs&) { return HostResult(id); });
}

AdvertisingId::~AdvertisingId() {
    for (const char* classPath : {kRegistrationHelper, kUtility})
        LocalHost::unregisterMethod(classPath, kMethod, kSignature);
}

}  // namespace desktop_host
