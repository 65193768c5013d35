/*
 * Turns a player's feedback into a JSON body and posts it to the feedback service. send() is the
 * player's path and hands the body to the outbox when there is no network or the post fails.
 * post() only transports and reports the result; the outbox uses it too for kept bodies, so
 * storing a failed body there would keep it twice. A body is built once, so a later retry carries
 * the original timestamp.
 */
#include "app/feedback_sender.h"

#include <blockgame/build_settings.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>

#include "app/feedback_outbox.h"
#include "engine/clock.h"
#include "engine/http.h"
#include "engine/log.h"
#include "host/network.h"
#include "host/pelvon_utility.h"

namespace {

// Empty means that the built-in host is used.
std::string& baseUrlOverride() {
    static std::string url;
    return url;
}

std::string feedbackBaseUrl() {
    std::string base =
        baseUrlOverride().empty() ? blockgame::settings::kFeedbackHost : baseUrlOverride();
    // post() appends "api/feedback" directly, so the base has to end in one slash: "host" becomes
    // "host/", while "host/" stays as it is.
    if (base.empty() || base.back() != '/') base += '/';
    return base;
}

// Length of the well-formed UTF-8 sequence at `i`, or 0 (bad lead byte, cut sequence, overlong
// form, surrogate or beyond U+10FFFF).
std::size_t sequenceLength(const std::string& s, std::size_t i) {
    // Read as unsigned, because where char is signed a byte such as 0xC3 would be negative and the
    // comparisons below would fail.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t len = 0;
    std::uint32_t cp = 0;
    // The leading one bits of the first byte give the length, the rest are the top bits of the
    // code point. C3 A9: 0xC3 & 0xE0 is 0xC0, so two bytes and cp = 3; the next byte adds 0x29,
    // giving (3 << 6) | 0x29 = 0xE9.
    if ((lead & 0xE0) == 0xC0) {
        len = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        len = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        len = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    // Must come before the loop, which reads up to byte i + len - 1.
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by length: the smallest code point that needs that many bytes. C0 AF decodes to
    // 0x2F, below 0x80, so it is refused as overlong.
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// The text with every byte that is not part of well-formed UTF-8 replaced by U+FFFD.
std::string validUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t len = sequenceLength(text, i)) {
            out.append(text, i, len);
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so a good character after a bad byte survives: E2 41
            // becomes U+FFFD followed by "A".
            ++i;
        }
    }
    return out;
}

// The text as one JSON string, quotes included.
std::string quoted(const std::string& value) {
    // Repaired first, because the writer in its default mode does not check the encoding and would
    // pass bad bytes on.
    const std::string text = validUtf8(value);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    return buffer.GetString();
}

}  // namespace

std::string FeedbackSender::buildRequestBody(const std::string& email, int rating,
                                             const std::string& feedback) {
    const double now = engine::clock().now();
    // The fraction is cut off. A clock at or below zero gives 0, since converting a negative
    // double to an unsigned type is undefined.
    const auto timestamp = now > 0 ? static_cast<unsigned long long>(now) : 0ULL;

    // The service reads the body in exactly this layout, spaces included; only the values are
    // escaped, so the body stays one JSON object whatever the player types.
    std::string body = "{\"email\":" + quoted(email);
    body += ",\"rating\":" + std::to_string(rating);
    body += ",\"feedback\":" + quoted(feedback);
    body += ",\"os\":" + quoted(PelvonUtility::getPlatform());
    body += ",\"osVersion\":" + quoted(PelvonUtility::getDeviceOSVersion());
    body += ",\"device\":" + quoted(PelvonUtility::getDeviceModel());
    body += ",\"version\":" + quoted(PelvonUtility::getAppVersion());
    body += ",\"timestamp\": \"" + std::to_string(timestamp) + "\"";
    body += ",\"country\":" + quoted(PelvonUtility::getCountry());
    body += ",\"packageName\":" + quoted(PelvonUtility::getAppPackageName());
    body += ", \"projectName\":" + quoted(PelvonUtility::getAppName());
    body += "}";
    return body;
}

// Sent means that the request was handed over, not that it arrived. The network is checked first,
// so an empty field while offline returns Offline, and nothing is kept.
FeedbackSender::Result FeedbackSender::send(const std::string& email, int rating,
                                            const std::string& feedback) {
    if (!Network::isNetworkAvailable()) {
        // The player is thanked all the same: keep it so the thanks holds true.
        if (!email.empty() && !feedback.empty())
            FeedbackOutbox::shared().keep(buildRequestBody(email, rating, feedback), 0);
        return Result::Offline;
    }
    if (email.empty() || feedback.empty()) return Result::MissingField;

    std::string body = buildRequestBody(email, rating, feedback);
    // The callback holds its own copy of the body, because the answer may come after send() has
    // returned. The post just made counts as the first attempt, hence the 1.
    post(body, [body](bool succeeded, const std::string&) {
        if (!succeeded) FeedbackOutbox::shared().keep(body, 1);
    });
    return Result::Sent;
}

// `done` may be empty; the result is then only logged.
void FeedbackSender::post(const std::string& body, Done done) {
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Post;
    request.url = feedbackBaseUrl() + "api/feedback";
    request.headers = {"Content-Type:application/json; charset=utf-8"};
    request.body = body;
    request.tag = "feedback";
    request.callback = [done = std::move(done)](const engine::HttpResponse& response) {
        if (response.succeeded)
            engine::logLine("Success to send feedback");
        else
            engine::logf("Error: %s", response.errorText.c_str());
        if (done) done(response.succeeded, response.errorText);
    };
    engine::httpClient().send(std::move(request));
}

// An empty address clears the override. A refused one leaves the earlier setting in place.
bool FeedbackSender::setBaseUrlOverride(const std::string& baseUrl) {
    if (!baseUrl.empty() && !engine::isLoopbackUrl(baseUrl)) {
        engine::logLine("feedback: address override refused, only loopback addresses are allowed");
        return false;
    }
    baseUrlOverride() = baseUrl;
    return true;
}
