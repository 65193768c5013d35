// A cpp-httplib server on 127.0.0.1 for the network suites, recording what it is sent.
#pragma once

#include <httplib.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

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

}  // namespace test_support
