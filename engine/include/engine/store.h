// The persistent key-value store: the only copy of the player's scores, settings, saved game
// and analytics history, kept in one file in the writable directory.
//
// Values are typed (bool, int, float, double, string); reading a key of another type or an
// absent key gives the default. Writes stay in memory until flush(), which writes a temporary
// file, syncs it, renames it over the old file and syncs the directory: a process killed at
// any moment leaves the old or the new file whole. The file carries a header (magic, format
// version, body length, checksum); a damaged file is never read as data. The previous good file
// is kept beside it and used when the newest does not validate; a file that cannot be read at
// all is moved aside, reported in the log, and the store starts empty.
//
// Beside `file` live "<file>.prev" (the previous good file), "<file>.tmp.<pid>.<n>" (only while a
// flush runs; one left by a killed flush is removed on open) and "<file>.bad-<UTC stamp>" (damaged
// files moved aside, never deleted).
//
// Any key text and any value work (spaces, "/", "<", quotes, UTF-8, NaN, infinities); floats
// and doubles come back bit for bit. All calls are safe from several threads at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/disk_writer.h"

namespace engine {

class KeyValueStore {
public:
    // Opens (loads) the store kept in `file`; the file need not exist yet.
    explicit KeyValueStore(std::filesystem::path file);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool getBool(const std::string& key, bool defaultValue = false) const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    double getDouble(const std::string& key, double defaultValue = 0.0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setDouble(const std::string& key, double value);
    void setString(const std::string& key, const std::string& value);

    bool has(const std::string& key) const;
    void remove(const std::string& key);
    std::vector<std::string> keys() const;

    // Writes everything to disk as described above. False (and a log line) when the file
    // could not be written; the values stay in memory and a later flush tries again.
    // A flush with nothing changed since the last good one writes nothing and returns true.
    // Setting a value to what it already holds changes nothing.
    // Inside a FlushBatch on this thread the write waits for the batch's end (see below) and
    // flush() returns true at once; a failure then is logged and retried by the next flush.
    // Outside one, the write waits for the writes queued before it (disk_writer.h), so the
    // disk sees them in order, and is done on this thread.
    bool flush();

    // How many times this store has replaced its file (attempts, failed ones included); a
    // queued write counts once the writer thread runs it.
    std::uint64_t replaceCount() const;

    const std::filesystem::path& file() const { return file_; }

private:
    friend class FlushBatch;
    friend void finishWrites();
    bool writeNow();
    void queueWrite();
    struct Impl;
    std::filesystem::path file_;
    std::unique_ptr<Impl> impl_;
};

// Collects the flushes asked for on this thread while it lives: when the outermost batch of the
// thread ends, each store asked to flush replaces its file once. One frame of the game (the drop
// that ends a game asks for several flushes) thus costs one replace. Batches nest; the outermost
// says how they end. A store destroyed inside a batch writes what was asked of it first. Other
// threads flush at once.
class FlushBatch {
public:
    enum class End {
        Wait,   // the replaces are done, on this thread, before the batch's end returns
        Queue,  // a frame: the snapshots go to the engine's writer thread (disk_writer.h), and
                // every write asked for inside the batch is queued; finishWrites() waits for them
    };
    explicit FlushBatch(End end = End::Wait);
    ~FlushBatch();
    FlushBatch(const FlushBatch&) = delete;
    FlushBatch& operator=(const FlushBatch&) = delete;
};

// The process-wide store, kept as "store.dat" in the writable directory (files.h). It is opened
// on first use; openStore() (re)opens it at another file, for the program's start and for tests.
// openStore() drops the old store (unflushed values are lost, references to it dangle): call it
// only while no other thread uses the store.
KeyValueStore& store();
void openStore(const std::filesystem::path& file);

}  // namespace engine
