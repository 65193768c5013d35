// Preloaded into a program under test: every name it looks up and every network address it
// connects to is appended, one line each, to the file named by SOCKET_WATCH_LOG, with the name of
// the program that did it (a wrapper such as xvfb-run starts other programs with it too).
#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" char* program_invocation_short_name;

namespace {

void record(const std::string& what) {
    const char* path = std::getenv("SOCKET_WATCH_LOG");
    if (!path) return;
    const int saved = errno;
    const std::string line = std::string(program_invocation_short_name) + " " + what + "\n";
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) {
        // One write per line: lines of several threads do not mix.
        (void)!::write(fd, line.data(), line.size());
        ::close(fd);
    }
    errno = saved;
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                           struct addrinfo** result) {
    static const auto real = next<decltype(&getaddrinfo)>("getaddrinfo");
    record(std::string("lookup ") + (node ? node : ""));
    return real(node, service, hints, result);
}

extern "C" int connect(int fd, const struct sockaddr* address, socklen_t length) {
    static const auto real = next<decltype(&connect)>("connect");
    char text[INET6_ADDRSTRLEN] = "";
    if (address && address->sa_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text,
                  sizeof text);
        record(std::string("connect ") + text);
    } else if (address && address->sa_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text,
                  sizeof text);
        record(std::string("connect ") + text);
    }
    return real(fd, address, length);
}
