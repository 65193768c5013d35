// One HTTP transfer with libcurl, run to its end on the calling (worker) thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/http.h"

namespace engine::http_detail {

// What a request is sent with; copied from the client when the request is handed over.
struct TransferSettings {
    int connectTimeoutSeconds = 0;
    int readTimeoutSeconds = 0;
    std::string caFile;
    std::shared_ptr<const std::string> caBundle;  // used when caFile is empty
    std::size_t maxBodyBytes = HttpClient::kDefaultMaxBodyBytes;
};

// libcurl's process-wide set-up and its undoing. Not thread-safe on every libcurl, so the client
// calls them on the thread that makes and destroys it, before its first worker starts and after
// the last one is joined. libcurl counts the calls: each init needs one cleanup.
void globalInit();
void globalCleanup();

// Performs the request and gives its answer (tag included). `abort` stops a running transfer
// within about a second; the answer then says it was cancelled.
HttpResponse performTransfer(const HttpRequest& request, const TransferSettings& settings,
                             const std::atomic<bool>& abort);

}  // namespace engine::http_detail
