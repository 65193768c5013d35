// Answers kept by the host bridge: a host that tells of its changes is asked once per change and
// the kept answer is always the one it would give; a host that does not tell is asked every time.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "fresh_process.h"
#include "host/host_bridge.h"
#include "host/local_host.h"

namespace {

constexpr const char* kClass = "com/pelvon/test/Banner";

// A host whose answer changes on a thread of its own, as a banner's load does.
struct ChangingHost {
    std::mutex mutex;
    int answer = 0;
    std::atomic<int> asked{0};

    void install() {
        LocalHost::registerMethod(kClass, "Top", "()I", [this](const HostArgs&) {
            ++asked;
            std::lock_guard lock(mutex);
            return HostResult{answer};
        });
    }
    void change(int to, bool tell) {
        std::lock_guard lock(mutex);
        answer = to;
        if (tell) HostBridge::answerChanged("Top", kClass);
    }
};

class KeptAnswers : public ::testing::Test {
protected:
    void TearDown() override { HostBridge::reportAnswerChanges("Top", kClass, false); }
    test_support::FreshProcess fresh;
    ChangingHost host;
};

TEST_F(KeptAnswers, AHostThatDoesNotTellIsAskedEveryTime) {
    host.install();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(HostBridge::keptIntCall("Top", kClass), 0);
    host.change(7, false);
    EXPECT_EQ(HostBridge::keptIntCall("Top", kClass), 7);
    EXPECT_EQ(host.asked.load(), 4);
}

TEST_F(KeptAnswers, AHostThatTellsIsAskedOncePerChangeAndNeverGivesAnOldAnswer) {
    host.install();
    HostBridge::reportAnswerChanges("Top", kClass, true);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(HostBridge::keptIntCall("Top", kClass), 0);
    EXPECT_EQ(host.asked.load(), 1);

    std::thread([&] { host.change(50, true); }).join();
    EXPECT_EQ(HostBridge::keptIntCall("Top", kClass), 50);
    EXPECT_EQ(HostBridge::keptIntCall("Top", kClass), 50);
    EXPECT_EQ(host.asked.load(), 2);

    // The method registered anew answers for itself.
    LocalHost::registerRecorder(kClass, "Top", "()I", 9);
    EXPECT_EQ(HostBridge::keptIntCall("Top", kClass), 9);
}

TEST_F(KeptAnswers, ChangesWhileTheMainThreadAsksAreNeverMissed) {
    host.install();
    HostBridge::reportAnswerChanges("Top", kClass, true);
    std::atomic<bool> done{false};
    std::thread changer([&] {
        for (int v = 1; v <= 2000; ++v) host.change(v, true);
        done = true;
    });
    int last = 0;
    while (!done) {
        const int seen = HostBridge::keptIntCall("Top", kClass);
        ASSERT_GE(seen, last) << "an answer older than one already given";
        last = seen;
    }
    changer.join();
    EXPECT_EQ(HostBridge::keptIntCall("Top", kClass), 2000);  // the last change is seen
}

}  // namespace
