/*
 * Sends HTTP requests on worker threads and passes each answer to its callback through
 * mainScheduler(). send() puts requests in a queue that one worker empties in order, one at a
 * time; sendImmediate() gives each request a thread of its own. Both copy the current settings
 * into a Job, so a later setter call affects only later requests. The mutex guards the shared
 * state but is not held during a transfer. On destruction the stopping flag ends the queue loop
 * and cuts off running transfers, and every thread is joined.
 */
#include <blockgame/build_settings.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "curl_transfer.h"
#include "engine/files.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/scheduler.h"
#include "placeholder_host.h"

namespace engine {

using http_detail::TransferSettings;

namespace {
// The CA bundle shipped with the resources (Debian's ca-certificates, copied at build).
constexpr const char* kCaBundleResource = "cacert.pem";

struct Job {
    HttpRequest request;
    TransferSettings settings;
};

// A thread for one request sent at once; `done` lets finished ones be joined and dropped.
struct ImmediateWorker {
    std::thread thread;
    // Shared with the thread, which sets it as its last step; reapFinishedLocked reads it to tell
    // whether a join will be short.
    std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace

struct HttpClient::Impl {
    mutable std::mutex mutex;  // guards everything below except the atomics
    std::condition_variable wake;
    TransferSettings settings;
    std::deque<Job> queue;
    std::thread queueWorker;
    std::list<ImmediateWorker> immediateWorkers;
    // Also handed to performTransfer as its abort flag, so setting it once stops both waiting and
    // transferring workers. It is never set back.
    std::atomic<bool> stopping{false};

    // True when the request went to a placeholder host: it is answered as failed at once.
    bool refusedAsPlaceholder(HttpRequest& request);
    void runQueue();
    void run(Job job);
    // The caller must hold the mutex, as sendImmediate does.
    void reapFinishedLocked();
};

void HttpClient::Impl::run(Job job) {
    HttpResponse response = http_detail::performTransfer(job.request, job.settings, stopping);
    // A client being destroyed drops the answer: the callback is not called, not even with an
    // error.
    if (stopping) return;
    // Only the tag and the generic error wording: headers and bodies may hold credentials.
    if (!response.succeeded)
        logf("http: request \"%s\" failed: %s", response.tag.c_str(), response.errorText.c_str());
    // The callback is passed on with its answer instead of being called on this worker thread.
    mainScheduler().performInMainThread(
        [callback = std::move(job.request.callback), response = std::move(response)] {
            if (callback) callback(response);
        });
}

// On true the callback has been moved out of the request, so the caller must not send it any more.
// The failure takes the same way through the scheduler as a real answer.
bool HttpClient::Impl::refusedAsPlaceholder(HttpRequest& request) {
    std::optional<std::string> error = http_detail::placeholderHostError(request.url);
    if (!error) return false;
    logf("http: request \"%s\" failed: %s", request.tag.c_str(), error->c_str());
    HttpResponse response;
    response.errorText = std::move(*error);
    response.tag = request.tag;
    mainScheduler().performInMainThread(
        [callback = std::move(request.callback), response = std::move(response)] {
            if (callback) callback(response);
        });
    return true;
}

void HttpClient::Impl::runQueue() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            // The condition is tested before sleeping, so a request queued before this thread got
            // here is not missed.
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            // Stopping wins over a queue that still holds requests; those are dropped without a
            // callback.
            if (stopping) return;
            job = std::move(queue.front());
            queue.pop_front();
        }
        // Runs outside the lock's scope, so send() and the setters need not wait for the transfer.
        run(std::move(job));
    }
}

void HttpClient::Impl::reapFinishedLocked() {
    for (auto it = immediateWorkers.begin(); it != immediateWorkers.end();) {
        if (it->done->load()) {
            // done was set after run() returned, so this waits only for the thread to exit. A
            // std::thread must be joined before it is destroyed, or the program terminates.
            it->thread.join();
            it = immediateWorkers.erase(it);
        } else {
            ++it;
        }
    }
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    // Made first so that it is destroyed after this client: workers post to it until joined.
    mainScheduler();
    http_detail::globalInit();
}

HttpClient::~HttpClient() {
    std::list<ImmediateWorker> workers;
    {
        std::lock_guard lock(impl_->mutex);
        // Set under the mutex so that the queue worker cannot test its condition, miss the change
        // and then sleep through the wake-up.
        impl_->stopping = true;
        workers = std::move(impl_->immediateWorkers);
    }
    impl_->wake.notify_all();
    // Joined without holding the mutex, because runQueue must take it again to wake and return.
    // The workers use impl_ through a raw pointer, so it has to live until these joins are done.
    if (impl_->queueWorker.joinable()) impl_->queueWorker.join();
    for (auto& w : workers) w.thread.join();
    http_detail::globalCleanup();
}

void HttpClient::send(HttpRequest request) {
    if (impl_->stopping || impl_->refusedAsPlaceholder(request)) return;
    {
        std::lock_guard lock(impl_->mutex);
        // Checked again under the mutex, since the flag may have been set after the first test.
        if (impl_->stopping) return;
        impl_->queue.push_back(Job{std::move(request), impl_->settings});
        // The worker starts with the first request and then serves all later ones; a client that
        // never queues has no such thread.
        if (!impl_->queueWorker.joinable())
            impl_->queueWorker = std::thread([impl = impl_.get()] { impl->runQueue(); });
    }
    impl_->wake.notify_one();
}

void HttpClient::sendImmediate(HttpRequest request) {
    if (impl_->stopping || impl_->refusedAsPlaceholder(request)) return;
    std::lock_guard lock(impl_->mutex);
    // The destructor takes the list under this mutex, so a thread added after that would not be
    // joined.
    if (impl_->stopping) return;
    // Finished threads are cleared away only here and at destruction, so the last ones stay in the
    // list until the next call.
    impl_->reapFinishedLocked();
    Job job{std::move(request), impl_->settings};
    ImmediateWorker& worker = impl_->immediateWorkers.emplace_back();
    worker.thread =
        std::thread([impl = impl_.get(), done = worker.done, job = std::move(job)]() mutable {
            impl->run(std::move(job));
            done->store(true);
        });
}

void HttpClient::setTimeoutForConnect(int seconds) {
    std::lock_guard lock(impl_->mutex);
    // Negative values become 0, which performTransfer takes as leaving the option unset: -5 is
    // stored as 0.
    impl_->settings.connectTimeoutSeconds = seconds < 0 ? 0 : seconds;
}

void HttpClient::setTimeoutForRead(int seconds) {
    std::lock_guard lock(impl_->mutex);
    impl_->settings.readTimeoutSeconds = seconds < 0 ? 0 : seconds;
}

int HttpClient::getTimeoutForConnect() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->settings.connectTimeoutSeconds;
}

int HttpClient::getTimeoutForRead() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->settings.readTimeoutSeconds;
}

void HttpClient::setCaFile(const std::string& path) {
    std::lock_guard lock(impl_->mutex);
    impl_->settings.caFile = path;
}

void HttpClient::setCaBundle(std::shared_ptr<const std::string> pem) {
    std::lock_guard lock(impl_->mutex);
    // Only the pointer is replaced. Requests already handed over keep their own reference, so the
    // old text lives until their transfers end.
    impl_->settings.caBundle = std::move(pem);
}

std::string HttpClient::getCaFile() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->settings.caFile;
}

void HttpClient::setMaxBodyBytes(std::size_t bytes) {
    std::lock_guard lock(impl_->mutex);
    impl_->settings.maxBodyBytes = bytes;
}

std::size_t HttpClient::getMaxBodyBytes() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->settings.maxBodyBytes;
}

HttpClient& httpClient() {
    static HttpClient client;
    static std::once_flag configured;
    // Configures the client once even when several threads make the first call, and does not
    // overwrite what callers set later.
    std::call_once(configured, [] {
        const std::string file = blockgame::settings::kHttpCaFile;
        // With a configured file the shipped bundle is not read at all.
        if (!file.empty()) {
            client.setCaFile(file);
            return;
        }
        // Read once; every request then checks its server against it.
        if (std::optional<std::string> pem = files().readText(kCaBundleResource)) {
            client.setCaBundle(std::make_shared<const std::string>(std::move(*pem)));
        } else {
            logf(
                "http: the CA bundle \"%s\" is missing; servers are checked against the "
                "system's store",
                kCaBundleResource);
        }
    });
    return client;
}

}  // namespace engine
