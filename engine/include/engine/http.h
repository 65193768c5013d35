// The HTTP client: requests run on worker threads of the client's own and every answer comes back
// on the main thread, through mainScheduler().performInMainThread, so handlers may touch game
// state freely.
//
// TLS peer and host verification are always on. The shared client checks servers against the
// CA bundle shipped with the resources (cacert.pem), read once and held in memory, unless the
// build setting HTTP_CA_FILE names a file; tests give their own with setCaFile or setCaBundle.
// Answers larger than the body cap fail. Nothing of a request's headers or body is ever written to
// the log: requests carry credentials.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpResponse {
    // True when the transfer completed and the status was 2xx.
    bool succeeded = false;
    // The server's status code; 0 when no answer arrived.
    long statusCode = 0;
    std::string body;
    // Why the request failed, in words; empty on success. Never holds the address or headers.
    std::string errorText;
    // The request's tag, handed back unchanged.
    std::string tag;
};

struct HttpRequest {
    enum class Method { Get, Post };
    using Callback = std::function<void(const HttpResponse& response)>;

    Method method = Method::Get;
    std::string url;
    // Header lines as sent, "Name:value" or "Name: value".
    std::vector<std::string> headers;
    std::string body;
    std::string tag;
    // Runs on the main thread with the answer; may be empty.
    Callback callback;
};

class HttpClient {
public:
    static constexpr std::size_t kDefaultMaxBodyBytes = 1 << 20;

    HttpClient();
    // Aborts transfers still running and waits for the workers; their callbacks are dropped.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues the request behind the others; one queued request runs at a time. Any thread.
    void send(HttpRequest request);
    // Starts the request at once on a thread of its own, past the queue. Any thread.
    void sendImmediate(HttpRequest request);

    // These apply to requests sent after the call (each request keeps the values it was sent
    // with). Seconds; 0 means the library's default (connect) or no limit (read).
    void setTimeoutForConnect(int seconds);
    void setTimeoutForRead(int seconds);  // longest wait for the next bytes of the answer
    int getTimeoutForConnect() const;
    int getTimeoutForRead() const;

    // CA bundle file used to check servers; empty: the bundle in memory, or without one the
    // system's default store.
    void setCaFile(const std::string& path);
    std::string getCaFile() const;
    // CA certificates (PEM) held in memory and used when no file is set: what a phone checks
    // servers with, since its app cannot read the system's store. nullptr: none.
    void setCaBundle(std::shared_ptr<const std::string> pem);

    // Answers with a larger body fail with an error text saying so.
    void setMaxBodyBytes(std::size_t bytes);
    std::size_t getMaxBodyBytes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The client the game's services share; its CA file starts as the build setting HTTP_CA_FILE.
HttpClient& httpClient();

// True for an http(s) address whose host is 127.0.0.1, localhost or [::1] (no user part). The
// runtime overrides of service addresses accept only these, so a command line or a test can
// point a service at a loopback server but never elsewhere.
bool isLoopbackUrl(const std::string& url);

// True for an address whose host lies under the reserved ".invalid" domain, the placeholders of
// a development build. The client fails a request to one at once, with an error naming the build
// setting to set, and never looks its name up.
bool isPlaceholderUrl(const std::string& url);

}  // namespace engine
