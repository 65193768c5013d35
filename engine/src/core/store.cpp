// The persistent key-value store. Values live in one map behind a mutex; flush() encodes a
// snapshot and replaces the file crash-safely (atomic_file.h), keeping the last good file as
// "<file>.prev". Loading trusts only files whose header and checksum validate.
#include "engine/store.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/atomic_file.h"
#include "core/store_format.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/log.h"

namespace engine {

namespace fs = std::filesystem;
using detail::StoredMap;
using detail::StoredValue;

namespace {

fs::path previousPathFor(const fs::path& file) {
    fs::path p = file;
    p += ".prev";
    return p;
}

enum class FileState { Missing, Unreadable, Damaged, Good };

struct LoadResult {
    FileState state = FileState::Missing;
    StoredMap values;
    std::string why;
};

LoadResult loadFile(const fs::path& path) {
    LoadResult r;
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st)) {
        if (ec && ec != std::errc::no_such_file_or_directory) {
            r.state = FileState::Unreadable;
            r.why = ec.message();
        }
        return r;
    }
    if (!fs::is_regular_file(st)) {
        r.state = FileState::Unreadable;
        r.why = "not a regular file";
        return r;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        r.state = FileState::Unreadable;
        r.why = std::strerror(errno);
        return r;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) {
        r.state = FileState::Unreadable;
        r.why = "read error";
        return r;
    }
    std::optional<StoredMap> values = detail::decodeStore(buf.str(), r.why);
    if (!values) {
        r.state = FileState::Damaged;
        return r;
    }
    r.state = FileState::Good;
    r.values = std::move(*values);
    return r;
}

// Moves a damaged file out of the way without deleting it: "<file>.bad-YYYYmmdd-HHMMSS[-n]".
void moveAside(const fs::path& path, const std::string& why) {
    const std::tm t = utcFields(clock().nowSeconds());
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &t);
    fs::path target = path;
    target += std::string(".bad-") + stamp;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec) && n < 1000; ++n) {
        target = path;
        target += std::string(".bad-") + stamp + "-" + std::to_string(n);
    }
    fs::rename(path, target, ec);
    if (ec) {
        logf("store: %s is damaged (%s) and could not be moved aside: %s", path.c_str(),
             why.c_str(), ec.message().c_str());
        return;
    }
    logf("store: %s is damaged (%s); moved aside to %s", path.c_str(), why.c_str(), target.c_str());
}

template <typename T>
T getTyped(const StoredMap& values, const std::string& key, T defaultValue) {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

}  // namespace

struct KeyValueStore::Impl {
    mutable std::mutex dataMutex;  // guards values, dirty, changes
    std::mutex flushMutex;         // one flush at a time, in order
    StoredMap values;
    bool dirty = false;
    std::uint64_t changes = 0;

    void set(const std::string& key, StoredValue value) {
        std::lock_guard lock(dataMutex);
        values[key] = std::move(value);
        dirty = true;
        ++changes;
    }
};

KeyValueStore::KeyValueStore(fs::path file)
    : file_(std::move(file)), impl_(std::make_unique<Impl>()) {
    const fs::path prev = previousPathFor(file_);

    std::error_code ec;
    const fs::path tmp = detail::temporaryPathFor(file_);
    if (fs::exists(tmp, ec)) {
        // Left by a flush that was killed before its rename; the files beside it are whole.
        logf("store: removing unfinished temporary file %s", tmp.c_str());
        fs::remove(tmp, ec);
    }

    LoadResult current = loadFile(file_);
    if (current.state == FileState::Good) {
        impl_->values = std::move(current.values);
        return;
    }
    if (current.state != FileState::Missing) moveAside(file_, current.why);

    LoadResult previous = loadFile(prev);
    if (previous.state == FileState::Good) {
        if (current.state == FileState::Missing)
            logf("store: %s is missing; using the previous file %s", file_.c_str(), prev.c_str());
        else
            logf("store: using the previous good file %s", prev.c_str());
        impl_->values = std::move(previous.values);
        impl_->dirty = true;  // the next flush writes the main file again
        return;
    }
    if (previous.state != FileState::Missing) moveAside(prev, previous.why);
    if (current.state != FileState::Missing)
        logf("store: no good copy of %s; starting empty", file_.c_str());
}

KeyValueStore::~KeyValueStore() = default;

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) const {
    std::lock_guard lock(impl_->dataMutex);
    return getTyped(impl_->values, key, defaultValue);
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(impl_->dataMutex);
    return getTyped(impl_->values, key, defaultValue);
}

float KeyValueStore::getFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(impl_->dataMutex);
    return getTyped(impl_->values, key, defaultValue);
}

double KeyValueStore::getDouble(const std::string& key, double defaultValue) const {
    std::lock_guard lock(impl_->dataMutex);
    return getTyped(impl_->values, key, defaultValue);
}

std::string KeyValueStore::getString(const std::string& key,
                                     const std::string& defaultValue) const {
    std::lock_guard lock(impl_->dataMutex);
    return getTyped(impl_->values, key, defaultValue);
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    impl_->set(key, value);
}
void KeyValueStore::setInt(const std::string& key, int value) {
    impl_->set(key, value);
}
void KeyValueStore::setFloat(const std::string& key, float value) {
    impl_->set(key, value);
}
void KeyValueStore::setDouble(const std::string& key, double value) {
    impl_->set(key, value);
}
void KeyValueStore::setString(const std::string& key, const std::string& value) {
    impl_->set(key, value);
}

bool KeyValueStore::has(const std::string& key) const {
    std::lock_guard lock(impl_->dataMutex);
    return impl_->values.count(key) > 0;
}

void KeyValueStore::remove(const std::string& key) {
    std::lock_guard lock(impl_->dataMutex);
    if (impl_->values.erase(key) > 0) {
        impl_->dirty = true;
        ++impl_->changes;
    }
}

std::vector<std::string> KeyValueStore::keys() const {
    std::lock_guard lock(impl_->dataMutex);
    std::vector<std::string> out;
    out.reserve(impl_->values.size());
    for (const auto& [key, value] : impl_->values) out.push_back(key);
    return out;
}

bool KeyValueStore::flush() {
    // Flushes run one after another, each writing a snapshot taken after the one before it
    // finished, so the file always ends with the newest flushed state. Readers and writers of
    // values only wait for the snapshot, not for the disk.
    std::lock_guard flushLock(impl_->flushMutex);
    std::string bytes;
    std::uint64_t snapshotChanges = 0;
    {
        std::lock_guard lock(impl_->dataMutex);
        if (!impl_->dirty) return true;
        bytes = detail::encodeStore(impl_->values);
        snapshotChanges = impl_->changes;
    }
    if (!detail::replaceFile(file_, bytes, previousPathFor(file_))) {
        logf("store: cannot write data to %s; values kept in memory", file_.c_str());
        return false;
    }
    std::lock_guard lock(impl_->dataMutex);
    if (impl_->changes == snapshotChanges) impl_->dirty = false;
    return true;
}

namespace {

std::mutex& storeMutex() {
    static std::mutex m;
    return m;
}

std::unique_ptr<KeyValueStore>& storeInstance() {
    static std::unique_ptr<KeyValueStore> instance;
    return instance;
}

}  // namespace

KeyValueStore& store() {
    std::lock_guard lock(storeMutex());
    auto& instance = storeInstance();
    if (!instance) instance = std::make_unique<KeyValueStore>(files().writableDir() / "store.dat");
    return *instance;
}

void openStore(const fs::path& file) {
    std::lock_guard lock(storeMutex());
    auto& instance = storeInstance();
    instance.reset();
    instance = std::make_unique<KeyValueStore>(file);
}

}  // namespace engine
