/*
 * Runs one HTTP request on the calling thread and turns every outcome into an HttpResponse.
 * performTransfer makes a fresh libcurl handle, sets it up from the request and the settings, and
 * blocks until the transfer ends. Meanwhile libcurl calls writeBody and onProgress, which share a
 * Sink on performTransfer's stack: one collects the body up to the limit, the other watches the
 * abort flag. The result code and status then decide between an error text and success.
 */
#include "curl_transfer.h"

#include <curl/curl.h>

#include <memory>

namespace engine::http_detail {
namespace {

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
// libcurl does not copy the header list, so its owner must outlive curl_easy_perform.
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

struct Sink {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* abort = nullptr;
};

// Called for each piece of the body as it arrives. A piece that would pass the limit is refused
// whole: with a limit of 100 and 90 bytes held, 10 more fit but 20 end the transfer.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    if (sink->body.size() + bytes > sink->maxBytes) {
        sink->tooLarge = true;
        return 0;  // makes libcurl stop with a write error
    }
    sink->body.append(data, bytes);
    return bytes;
}

// A non-zero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which performTransfer
// reports as a cancelled request.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* sink = static_cast<const Sink*>(user);
    return sink->abort->load() ? 1 : 0;
}

std::string tooLargeText(std::size_t maxBytes) {
    return "answer larger than " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

void globalInit() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

void globalCleanup() {
    curl_global_cleanup();
}

HttpResponse performTransfer(const HttpRequest& request, const TransferSettings& settings,
                             const std::atomic<bool>& abort) {
    HttpResponse response;
    // Set before anything can fail, so every early return carries the tag.
    response.tag = request.tag;

    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        response.errorText = "cannot start a transfer";
        return response;
    }
    CURL* c = curl.get();
    Sink sink;
    sink.maxBytes = settings.maxBodyBytes;
    sink.abort = &abort;

    // An empty "Expect:" keeps libcurl from waiting for "100 Continue" on larger bodies.
    curl_slist* raw = curl_slist_append(nullptr, "Expect:");
    for (const auto& line : request.headers) {
        if (curl_slist* next = curl_slist_append(raw, line.c_str())) raw = next;
    }
    std::unique_ptr<curl_slist, SlistDeleter> headers(raw);

    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    // Any other scheme, such as file, makes the transfer fail.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // worker threads must not get SIGALRM
    // Loopback test servers are reached directly, whatever proxy the environment names.
    curl_easy_setopt(c, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    // The two checks belong together: the first tests the certificate chain, the second that the
    // certificate names the host asked for.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // A file wins over the bundle. With neither, libcurl keeps its default certificate store.
    if (!settings.caFile.empty()) {
        curl_easy_setopt(c, CURLOPT_CAINFO, settings.caFile.c_str());
    } else if (settings.caBundle && !settings.caBundle->empty()) {
        // The request holds the bundle for its whole transfer, so libcurl need not copy it.
        curl_blob blob{const_cast<char*>(settings.caBundle->data()), settings.caBundle->size(),
                       CURL_BLOB_NOCOPY};
        curl_easy_setopt(c, CURLOPT_CAINFO_BLOB, &blob);
    }
    // At 0 the option stays unset and libcurl's own default applies.
    if (settings.connectTimeoutSeconds > 0)
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT,
                         static_cast<long>(settings.connectTimeoutSeconds));
    // This limits silence, not total time: with 30, a transfer ends after 30 seconds of near
    // standstill, while a slow but steady one goes on.
    if (settings.readTimeoutSeconds > 0) {
        // Fewer than one byte per second for that long counts as a server that stopped answering.
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(settings.readTimeoutSeconds));
    }
    // Stops early when the server announces too large a size; writeBody covers answers whose size
    // is not known beforehand.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxBodyBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    // Progress calls are off by default, and without them onProgress would never see the abort
    // flag.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &sink);
    if (request.method == HttpRequest::Method::Post) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        // libcurl keeps only this pointer, so request.body must stay unchanged until the transfer
        // ends. The explicit size lets the body contain zero bytes.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
    } else {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode code = curl_easy_perform(c);
    long status = 0;
    // Stays 0 when no answer arrived, for instance after a failed connection.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    response.statusCode = status;

    // Tested first because a stop by writeBody comes back as a plain write error, whose generic
    // text would hide the reason.
    if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.errorText = tooLargeText(settings.maxBodyBytes);
        return response;
    }
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        response.errorText = "request cancelled";
        return response;
    }
    if (code != CURLE_OK) {
        // The library's generic wording: its detailed buffer may name the host.
        response.errorText = curl_easy_strerror(code);
        return response;
    }
    // Moved before the status test, so a 404 still delivers its body. Redirects are not followed,
    // so a 302 also ends as an error here.
    response.body = std::move(sink.body);
    if (status < 200 || status > 299) {
        response.errorText = "HTTP status " + std::to_string(status);
        return response;
    }
    response.succeeded = true;
    return response;
}

}  // namespace engine::http_detail
