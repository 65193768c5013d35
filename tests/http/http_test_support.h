// Helpers of the network suites: loopback servers (plain and TLS), a test CA made at run time,
// pumping the main-thread queue until an answer arrives, a scratch folder and a log capture.
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/scheduler.h"

namespace net_test {

class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("net_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Steps the main scheduler one frame at a time until `done` holds or `maxSeconds` of real time
// pass (a bound against hangs, not a timing check). Gives `done()` at the end.
inline bool pumpUntil(const std::function<bool()>& done, double maxSeconds = 15.0,
                      int* frames = nullptr) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(maxSeconds * 1000));
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        engine::mainScheduler().update(engine::kFrameStep);
        if (frames) ++*frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

// Collects the engine's log lines while it lives; stderr stays quiet meanwhile.
class LogCapture {
public:
    LogCapture() {
        engine::setLogToStderr(false);
        id_ = engine::addLogSink([this](const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        });
    }
    ~LogCapture() {
        engine::removeLogSink(id_);
        engine::setLogToStderr(true);
    }
    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    bool contains(const std::string& part) const {
        std::lock_guard lock(mutex_);
        return std::any_of(lines_.begin(), lines_.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    engine::LogSinkId id_ = 0;
};

// What a server saw of one request.
struct SeenRequest {
    std::string method;
    std::string path;
    std::string body;
    httplib::Headers headers;
    std::string header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

// A cpp-httplib server on 127.0.0.1 and a port of its own, running on a thread. Records every
// request; handlers are set before start().
class LoopbackServer {
public:
    LoopbackServer() : server_(std::make_unique<httplib::Server>()) {}
    // TLS server with the given certificate chain and key files.
    LoopbackServer(const std::string& certFile, const std::string& keyFile)
        : server_(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())) {}
    ~LoopbackServer() { stop(); }

    httplib::Server& server() { return *server_; }

    // Answers every request of `path` (GET or POST) with `respond`, after recording it.
    void handle(const std::string& path,
                std::function<void(const httplib::Request&, httplib::Response&)> respond) {
        auto recordThen = [this, respond](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(mutex_);
                seen_.push_back(SeenRequest{req.method, req.path, req.body, req.headers});
            }
            respond(req, res);
        };
        server_->Get(path, recordThen);
        server_->Post(path, recordThen);
    }

    // Binds to a free port on 127.0.0.1 and serves on a thread; false when it cannot bind.
    bool start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        return true;
    }
    void stop() {
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
    }

    int port() const { return port_; }
    std::string url(const std::string& scheme = "http",
                    const std::string& host = "127.0.0.1") const {
        return scheme + "://" + host + ":" + std::to_string(port_) + "/";
    }
    std::vector<SeenRequest> seen() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    std::size_t count() const {
        std::lock_guard lock(mutex_);
        return seen_.size();
    }

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = -1;
    mutable std::mutex mutex_;
    std::vector<SeenRequest> seen_;
};

// A gate that handlers wait on, so that a test controls when an answer leaves the server.
// Opens by itself when destroyed, so a server can always shut down.
class Gate {
public:
    ~Gate() { open(); }
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        cv_.notify_all();
    }
    void wait() {
        std::unique_lock lock(mutex_);
        cv_.wait_for(lock, std::chrono::seconds(20), [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

// A TCP port on 127.0.0.1 that accepts connections (the kernel completes them) but never reads
// or answers: a server that hangs.
class SilentPort {
public:
    SilentPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof(addr);
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
            ::listen(fd_, 16) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            port_ = ntohs(addr.sin_port);
    }
    ~SilentPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_ = -1;
    int port_ = -1;
};

// A port on 127.0.0.1 where nothing listens (bound once, then released).
inline int closedPort() {
    SilentPort probe;
    return probe.port();
}

// Files of a test CA and of server certificates it signs, made with the openssl tool.
class TestCertificates {
public:
    // The server certificate covers 127.0.0.1 and localhost; the stranger certificate, signed
    // by the same CA, covers only another name.
    explicit TestCertificates(const TempDir& dir) : dir_(dir) {
        const std::string d = dir.path().string();
        write("server.ext", "subjectAltName=IP:127.0.0.1,DNS:localhost\n");
        write("stranger.ext", "subjectAltName=DNS:elsewhere.invalid\n");
        const std::string key = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
        ok_ = run("openssl req -x509" + key + " -days 2 -subj /CN=BlockgameTestCA -keyout " + d +
                  "/ca.key -out " + d + "/ca.pem") &&
              sign("server", "localhost") && sign("stranger", "elsewhere.invalid");
    }
    bool ok() const { return ok_; }
    std::string caFile() const { return dir_.file("ca.pem"); }
    std::string certFile(const std::string& name) const { return dir_.file(name + ".pem"); }
    std::string keyFile(const std::string& name) const { return dir_.file(name + ".key"); }

private:
    bool sign(const std::string& name, const std::string& commonName) {
        const std::string d = dir_.path().string();
        return run("openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj "
                   "/CN=" +
                   commonName + " -keyout " + d + "/" + name + ".key -out " + d + "/" + name +
                   ".csr") &&
               run("openssl x509 -req -days 2 -in " + d + "/" + name + ".csr -CA " + d +
                   "/ca.pem -CAkey " + d + "/ca.key -CAcreateserial -extfile " + d + "/" + name +
                   ".ext -out " + d + "/" + name + ".pem");
    }
    static bool run(const std::string& command) {
        return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir_.file(name)) << text;
    }

    const TempDir& dir_;
    bool ok_ = false;
};

}  // namespace net_test
