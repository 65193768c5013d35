#include "core/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/disk_writer.h"
#include "engine/log.h"

namespace engine::detail {

namespace {

// One temporary name per target file: two writers of the same file in this process must not
// share it at the same time.
std::mutex& writeMutex() {
    static std::mutex m;
    return m;
}

thread_local int lastError = 0;

// What replaceFile costs: counted per thread (a frame's cost to the main thread) and in all.
thread_local DiskWork workHere;
std::atomic<std::uint64_t> replacesInAll{0};
std::atomic<std::uint64_t> fsyncsInAll{0};

int countedFsync(int fd) {
    ++workHere.fsyncs;
    ++fsyncsInAll;
    return ::fsync(fd);
}

bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

void syncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    countedFsync(fd);
    ::close(fd);
}

}  // namespace

std::filesystem::path temporaryPathFor(const std::filesystem::path& path) {
    // The process id and a counter: no other writer, in this process or another one, ever
    // writes through the same temporary file.
    static std::atomic<unsigned long> counter{0};
    std::filesystem::path tmp = path;
    tmp += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++counter);
    return tmp;
}

std::vector<std::filesystem::path> removeStaleTemporaries(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> removed;
    const std::string prefix = path.filename().string() + ".tmp";
    std::error_code ec;
    std::filesystem::directory_iterator it(path.parent_path().empty() ? "." : path.parent_path(),
                                           ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        if (!rest.empty()) {
            // ".<pid>.<n>": left alone while that process lives, it may be writing it now.
            if (rest[0] != '.') continue;
            const long pid = std::strtol(rest.c_str() + 1, nullptr, 10);
            if (pid > 0 && pid != ::getpid() &&
                (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM))
                continue;
        }
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) removed.push_back(it->path());
    }
    return removed;
}

bool replaceFile(const std::filesystem::path& path, const std::string& data,
                 const std::filesystem::path& keepPrevious) {
    std::lock_guard lock(writeMutex());
    ++workHere.replaces;
    ++replacesInAll;
    const std::filesystem::path tmp = temporaryPathFor(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        lastError = errno;
        logf("files: cannot write data: cannot create %s (%s)", tmp.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, data);
    int err = errno;
    if (ok && countedFsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        lastError = err;
        logf("files: cannot write data: writing %s failed (%s)", tmp.c_str(), std::strerror(err));
        ::unlink(tmp.c_str());
        return false;
    }
    if (!keepPrevious.empty()) {
        // The current file becomes the previous one. ENOENT: first write, or the current file
        // was moved aside as damaged; the older previous file then stays as it is.
        if (::rename(path.c_str(), keepPrevious.c_str()) != 0 && errno != ENOENT) {
            logf("files: cannot keep %s as %s (%s)", path.c_str(), keepPrevious.c_str(),
                 std::strerror(errno));
        }
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        lastError = errno;
        logf("files: cannot write data: renaming %s failed (%s)", tmp.c_str(),
             std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    syncDirectory(path.parent_path());
    lastError = 0;
    return true;
}

int lastReplaceError() {
    return lastError;
}

}  // namespace engine::detail

namespace engine {

DiskWork diskWorkOnThisThread() {
    return detail::workHere;
}

DiskWork diskWorkInAll() {
    return DiskWork{detail::replacesInAll.load(), detail::fsyncsInAll.load()};
}

}  // namespace engine
