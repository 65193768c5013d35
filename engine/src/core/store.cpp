// The persistent key-value store. Values live in one map behind a mutex; flush() encodes a
// snapshot and replaces the file crash-safely (atomic_file.h), keeping the last good file as
// "<file>.prev", in order with the engine's other writes (write_queue.h): on this thread in its
// turn, or, at the end of a queuing batch, on the writer thread. Loading trusts only files
// whose header and checksum validate.
#include "engine/store.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/atomic_file.h"
#include "core/store_format.h"
#include "core/write_queue.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/save_status.h"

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

// Values of the same type and the same bits: NaN equals NaN, -0.0 does not equal 0.0, so a
// value that would be written differently is never taken for the one held.
bool sameValue(const StoredValue& a, const StoredValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a))
        return std::memcmp(x, std::get_if<float>(&b), sizeof(float)) == 0;
    if (const double* x = std::get_if<double>(&a))
        return std::memcmp(x, std::get_if<double>(&b), sizeof(double)) == 0;
    return a == b;
}

// Batches of this thread: their depth and the stores that asked for a flush inside them.
thread_local int batchDepth = 0;
thread_local bool batchQueues = false;  // how the outermost batch of this thread ends
thread_local std::vector<KeyValueStore*> batchedStores;

template <typename T>
T getTyped(const StoredMap& values, const std::string& key, T defaultValue) {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

}  // namespace

struct KeyValueStore::Impl {
    mutable std::mutex dataMutex;  // guards values, dirty, changes, queued
    std::mutex flushMutex;         // one flush at a time: snapshots reach the disk in order
    StoredMap values;
    bool dirty = false;
    std::uint64_t changes = 1;  // from 1, so that 0 can mean "none" below
    // The changes count of the newest snapshot queued and not yet written (0: none): a flush
    // with nothing changed since need not queue it again.
    std::uint64_t queued = 0;
    std::atomic<std::uint64_t> replaces{0};

    // The bytes to write and their changes count; false when the file already holds them or
    // they are on their way.
    bool snapshot(std::string& bytes, std::uint64_t& snapshotChanges) {
        std::lock_guard lock(dataMutex);
        if (!dirty || (queued != 0 && queued == changes)) return false;
        bytes = detail::encodeStore(values);
        snapshotChanges = changes;
        return true;
    }

    // One replace of `file` by a snapshot, on whichever thread runs it; reports the outcome.
    bool write(const fs::path& file, const std::string& bytes, std::uint64_t snapshotChanges) {
        ++replaces;
        const bool ok = detail::replaceFile(file, bytes, previousPathFor(file));
        if (ok) {
            saveStatus().succeeded("store " + file.string());
        } else {
            logf("store: cannot write data to %s; values kept in memory", file.c_str());
            // The values stay dirty: the next flush, at the next save point, tries again.
            saveStatus().failed("store " + file.string(), detail::lastReplaceError());
        }
        std::lock_guard lock(dataMutex);
        if (ok && changes == snapshotChanges) dirty = false;
        if (queued == snapshotChanges) queued = 0;
        return ok;
    }

    void set(const std::string& key, StoredValue value) {
        std::lock_guard lock(dataMutex);
        auto it = values.find(key);
        if (it != values.end() && sameValue(it->second, value)) return;
        if (it != values.end()) {
            it->second = std::move(value);
        } else {
            values.emplace(key, std::move(value));
        }
        dirty = true;
        ++changes;
    }
};

KeyValueStore::KeyValueStore(fs::path file)
    : file_(std::move(file)), impl_(std::make_unique<Impl>()) {
    const fs::path prev = previousPathFor(file_);

    // Left by a flush that was killed before its rename; the files beside it are whole.
    for (const fs::path& tmp : detail::removeStaleTemporaries(file_))
        logf("store: removed unfinished temporary file %s", tmp.c_str());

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

KeyValueStore::~KeyValueStore() {
    auto it = std::find(batchedStores.begin(), batchedStores.end(), this);
    if (it != batchedStores.end()) {
        batchedStores.erase(it);
        writeNow();
    }
    // Queued writes of this store still use it.
    detail::waitForQueuedWrites();
}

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
    if (batchDepth > 0) {
        if (std::find(batchedStores.begin(), batchedStores.end(), this) == batchedStores.end())
            batchedStores.push_back(this);
        return true;
    }
    return writeNow();
}

std::uint64_t KeyValueStore::replaceCount() const {
    return impl_->replaces.load();
}

bool KeyValueStore::writeNow() {
    // Flushes run one after another, each writing a snapshot taken after the one before it
    // finished, so the file always ends with the newest flushed state. Readers and writers of
    // values only wait for the snapshot, not for the disk. In its turn, every queued write of
    // this store is done, so the snapshot is the only one on its way.
    std::lock_guard flushLock(impl_->flushMutex);
    bool ok = true;
    detail::writeInTurn([&] {
        std::string bytes;
        std::uint64_t snapshotChanges = 0;
        if (impl_->snapshot(bytes, snapshotChanges))
            ok = impl_->write(file_, bytes, snapshotChanges);
    });
    return ok;
}

void KeyValueStore::queueWrite() {
    // Snapshots are taken and queued under one lock, so they reach the disk in the order taken.
    std::lock_guard flushLock(impl_->flushMutex);
    std::string bytes;
    std::uint64_t snapshotChanges = 0;
    if (!impl_->snapshot(bytes, snapshotChanges)) return;
    {
        std::lock_guard lock(impl_->dataMutex);
        impl_->queued = snapshotChanges;
    }
    detail::addToFrame(file_.string(),
                       [impl = impl_.get(), file = file_, bytes = std::move(bytes),
                        snapshotChanges] { impl->write(file, bytes, snapshotChanges); });
}

FlushBatch::FlushBatch(End end) {
    if (batchDepth++ == 0) batchQueues = end == End::Queue;
}

FlushBatch::~FlushBatch() {
    if (--batchDepth > 0) return;
    const bool queue = batchQueues;
    batchQueues = false;
    // A store written here may not be destroyed meanwhile: take them one by one.
    while (!batchedStores.empty()) {
        KeyValueStore* s = batchedStores.front();
        batchedStores.erase(batchedStores.begin());
        if (queue)
            s->queueWrite();
        else
            s->writeNow();
    }
    // The frame's writes go to the writer thread together, the stores' last.
    if (queue) detail::endFrame();
}

bool writesAreQueued() {
    return batchDepth > 0 && batchQueues;
}

void finishWrites() {
    while (!batchedStores.empty()) {
        KeyValueStore* s = batchedStores.front();
        batchedStores.erase(batchedStores.begin());
        if (batchQueues)
            s->queueWrite();
        else
            s->writeNow();
    }
    detail::waitForQueuedWrites();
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
