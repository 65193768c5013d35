// Posts the player's written feedback to our feedback service as one JSON object, together with
// facts about the device and the application. The answer is only logged.
//
// Main thread.
#pragma once

#include <functional>
#include <string>

class FeedbackSender {
public:
    enum class Result {
        Sent,          // the request is on its way (kept in the outbox should it fail)
        Offline,       // no network: nothing was posted (kept in the outbox when filled in)
        MissingField,  // the e-mail or the feedback text is empty: nothing was posted
    };

    // The request body: email, rating, feedback, os, osVersion, device, version, timestamp (whole
    // seconds since 1970, as a string), country, packageName, projectName, in this order. Text
    // that is not UTF-8 has its bad bytes replaced, so the body is always valid JSON.
    static std::string buildRequestBody(const std::string& email, int rating,
                                        const std::string& feedback);

    // Posts the feedback to "api/feedback" on the feedback service unless offline or a field is
    // empty. Feedback that cannot go (offline, or the request fails) waits in the outbox.
    static Result send(const std::string& email, int rating, const std::string& feedback);

    // Posts a built body; `done` runs on the main thread with the outcome (success, error text).
    // The outcome is logged as for send().
    using Done = std::function<void(bool succeeded, const std::string& error)>;
    static void post(const std::string& body, Done done);

    // Sends to a loopback server instead (desktop command line, tests); other addresses are
    // refused with a log line. Empty: back to the build's host.
    static bool setBaseUrlOverride(const std::string& baseUrl);

    FeedbackSender() = delete;
};
