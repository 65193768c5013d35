/*
 * Holds the folder through a non-blocking flock on an open descriptor, which the destructor closes
 * to release it.
 */
#include "data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace desktop {

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);
}

DataDirLock::Result DataDirLock::acquire(const std::filesystem::path& dataDir, std::string& why) {
    const std::filesystem::path file = dataDir / kLockFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot open " + file.string() + " (" + std::strerror(errno) + ")";
        return Result::Failed;
    }
    int rc;
    // A signal can interrupt the call before it has an answer, so only EINTR is retried.
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved at once, as close() may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::HeldByAnother;
        why = "cannot lock " + file.string() + " (" + std::strerror(err) + ")";
        return Result::Failed;
    }
    // An earlier lock is dropped only now, so a failed attempt leaves it held.
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return Result::Locked;
}

}  // namespace desktop
