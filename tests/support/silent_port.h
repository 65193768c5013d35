// Loopback ports that never answer: a server that hangs, and one where nothing listens.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace test_support {

// A TCP socket bound to a free port on 127.0.0.1 for as long as it lives, listening or not.
class LoopbackSocket {
public:
    explicit LoopbackSocket(bool listening) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof(addr);
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
            (!listening || ::listen(fd_, 16) == 0) &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            port_ = ntohs(addr.sin_port);
    }
    ~LoopbackSocket() {
        if (fd_ >= 0) ::close(fd_);
    }
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_ = -1;
    int port_ = -1;
};

// A port that accepts connections (the kernel completes them) but never reads or answers: a
// server that hangs.
class SilentPort : public LoopbackSocket {
public:
    SilentPort() : LoopbackSocket(true) {}
};

// A port where nothing listens: the socket stays bound but never listens, so a connection is
// refused at once and no other test (a server of its own, or a SilentPort) can be handed the
// same port while this one is alive.
class ClosedPort : public LoopbackSocket {
public:
    ClosedPort() : LoopbackSocket(false) {}
};

}  // namespace test_support
