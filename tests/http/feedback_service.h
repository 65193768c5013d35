// A loopback feedback service for the feedback tests: answers every post with `status` and an
// empty JSON object, and points the feedback sender at itself while it runs.
#pragma once

#include <gtest/gtest.h>

#include "app/feedback_sender.h"
#include "host/local_host.h"
#include "loopback_server.h"

namespace test_support {

struct FeedbackService {
    LoopbackServer server;
    int status = 200;

    // Call from SetUp (it asserts); stop() undoes the sender's address.
    void start() {
        server.handle("/api/feedback", [this](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content("{}", "application/json");
        });
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(FeedbackSender::setBaseUrlOverride(server.url()));
    }
    static void stop() { FeedbackSender::setBaseUrlOverride(""); }

    // What the host says of the network.
    static void setOnline(bool online) {
        LocalHost::registerMethod("com/pelvon/utility/Network", "isInternetConnectionEnableJNI",
                                  "()Z", [online](const HostArgs&) { return HostResult(online); });
    }
};

}  // namespace test_support
