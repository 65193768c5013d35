// One game per data folder: an exclusive lock on a file inside it, held for the program's life.
// Two games on one folder would each write their own whole state and the last writer would win,
// losing the other's games. The lock dies with the process, so a stale one cannot exist.
#pragma once

#include <filesystem>
#include <string>

namespace desktop {

class DataDirLock {
public:
    enum class Result { Locked, HeldByAnother, Failed };

    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // Takes the lock on `dataDir`; `why` says what went wrong when it is not Locked.
    Result acquire(const std::filesystem::path& dataDir, std::string& why);

private:
    int fd_ = -1;
};

// The lock file's name inside the data folder.
inline constexpr const char* kLockFileName = "blockgame.lock";

}  // namespace desktop
