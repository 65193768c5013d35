// Calls out to the host: every signature reaches the registered method with its arguments, and
// a method the host lacks gives false, 0 or "" without a trace.
#include <blockgame/build_settings.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "fresh_process.h"
#include "host/host_bridge.h"
#include "host/local_host.h"
#include "host/network.h"
#include "log_capture.h"
#include "play_services_host.h"

namespace {

// Written with slashes, as JNI names classes. Together with method name and signature it forms the
// key under which the local host finds a method.
constexpr const char* kClass = "com/pelvon/test/Host";

// One call through an overload of the bridge, with the signature the bridge must choose for it and
// the arguments the host must receive.
struct CallCase {
    const char* label;
    std::function<void()> call;
    const char* signature;
    HostArgs args;
};

class HostBridgeCalls : public ::testing::Test {
protected:
    // As a fixture member it is built anew for each test and destroyed after it, so its set-up and
    // clean-up surround every test of this class.
    test_support::FreshProcess fresh;
};

// The literal has a case of its own because C++ prefers turning a const char* into bool over
// building a std::string. Without an overload that takes it, "lit" would go out as "(Z)V" with
// true.
TEST_F(HostBridgeCalls, EverySignatureReachesItsMethodWithItsArguments) {
    const std::vector<CallCase> cases = {
        {"none", [] { HostBridge::jniCommonVoidCall("m", kClass); }, "()V", {}},
        {"string",
         [] { HostBridge::jniCommonVoidCall("m", kClass, std::string("héllo")); },
         "(Ljava/lang/String;)V",
         {std::string("héllo")}},
        {"string literal",
         [] { HostBridge::jniCommonVoidCall("m", kClass, "lit"); },
         "(Ljava/lang/String;)V",
         {std::string("lit")}},
        {"two strings",
         [] { HostBridge::jniCommonVoidCall("m", kClass, std::string("a"), std::string("b")); },
         "(Ljava/lang/String;Ljava/lang/String;)V",
         {std::string("a"), std::string("b")}},
        {"string and int",
         [] { HostBridge::jniCommonVoidCall("m", kClass, std::string("id"), -42); },
         "(Ljava/lang/String;I)V",
         {std::string("id"), -42}},
        {"bool", [] { HostBridge::jniCommonVoidCall("m", kClass, true); }, "(Z)V", {true}},
        {"int", [] { HostBridge::jniCommonVoidCall("m", kClass, 7); }, "(I)V", {7}},
        {"generic value",
         [] {
             // A generic value has no signature of its own: it travels as JSON text in a string
             // argument, here {"k":1}.
             HostBridge::jniCommonVoidCall("m", kClass, engine::Value(engine::ValueMap{{"k", 1}}));
         },
         "(Ljava/lang/String;)V",
         {std::string(R"({"k":1})")}},
        {"int with string",
         [] { HostBridge::jniCommonIntCall("m", kClass, std::string("q")); },
         "(Ljava/lang/String;)I",
         {std::string("q")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Clearing leaves only this case's signature registered. A call sent with another one
        // finds no method and records nothing, so the size check below fails instead of an older
        // method answering.
        LocalHost::clear();
        LocalHost::registerRecorder(kClass, "m", c.signature);
        c.call();
        const auto calls = LocalHost::calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].classPath, kClass);
        EXPECT_EQ(calls[0].method, "m");
        EXPECT_EQ(calls[0].signature, c.signature);
        // The arguments are variants, which are equal only when they hold the same type as well as
        // the same value: true does not match 1.
        EXPECT_EQ(calls[0].args, c.args);
    }
}

TEST_F(HostBridgeCalls, ResultsComeBackFromTheHost) {
    LocalHost::registerRecorder(kClass, "b", "()Z", true);
    LocalHost::registerRecorder(kClass, "i", "()I", -12);
    // A second "i" beside the one without arguments. The signature is part of the key, so both
    // stay registered and each call reaches its own; this one answers with the length of its
    // string, 4 for "four".
    LocalHost::registerMethod(kClass, "i", "(Ljava/lang/String;)I", [](const HostArgs& args) {
        return HostResult{static_cast<int>(std::get<std::string>(args.at(0)).size())};
    });
    LocalHost::registerRecorder(kClass, "s", "()Ljava/lang/String;", std::string("ünï"));

    EXPECT_TRUE(HostBridge::jniCommonBoolCall("b", kClass));
    EXPECT_EQ(HostBridge::jniCommonIntCall("i", kClass), -12);
    EXPECT_EQ(HostBridge::jniCommonIntCall("i", kClass, std::string("four")), 4);
    EXPECT_EQ(HostBridge::jniCommonStringCall("s", kClass), "ünï");
}

TEST_F(HostBridgeCalls, MissingMethodsGiveNothingAndAreNotCalled) {
    // Registered under other keys: another class, another name, another signature.
    LocalHost::registerRecorder("com/pelvon/test/Other", "b", "()Z", true);
    LocalHost::registerRecorder(kClass, "other", "()I", 5);
    // The name matches but the result type does not: the string call below looks for
    // "()Ljava/lang/String;" and must not take this method.
    LocalHost::registerRecorder(kClass, "s", "()I", 5);
    // Capturing starts after the registrations, so the log covers just the calls that find
    // nothing.
    test_support::LogCapture log;

    EXPECT_FALSE(HostBridge::jniCommonBoolCall("b", kClass));
    EXPECT_EQ(HostBridge::jniCommonIntCall("i", kClass), 0);
    EXPECT_EQ(HostBridge::jniCommonIntCall("i", kClass, std::string("x")), 0);
    EXPECT_EQ(HostBridge::jniCommonStringCall("s", kClass), "");
    HostBridge::jniCommonVoidCall("v", kClass, 3);
    // No network method is registered, and an unanswered question counts as offline.
    EXPECT_FALSE(Network::isNetworkAvailable());

    const auto logged = log.lines();
    EXPECT_TRUE(LocalHost::calls().empty());
    EXPECT_TRUE(logged.empty());
}

TEST_F(HostBridgeCalls, UnregisteredMethodIsMissingAgain) {
    LocalHost::registerRecorder(kClass, "b", "()Z", true);
    ASSERT_TRUE(HostBridge::jniCommonBoolCall("b", kClass));
    LocalHost::unregisterMethod(kClass, "b", "()Z");
    EXPECT_FALSE(LocalHost::hasMethod(kClass, "b", "()Z"));
    EXPECT_FALSE(HostBridge::jniCommonBoolCall("b", kClass));
}

// Here the methods are found and called, but the answer holds the wrong type. The bridge gives the
// same false or "" as for a missing method, without converting "yes" or 5.
TEST_F(HostBridgeCalls, AnswerOfAnotherKindCountsAsNoAnswer) {
    LocalHost::registerRecorder(kClass, "b", "()Z", std::string("yes"));
    LocalHost::registerRecorder(kClass, "s", "()Ljava/lang/String;", 5);
    EXPECT_FALSE(HostBridge::jniCommonBoolCall("b", kClass));
    EXPECT_EQ(HostBridge::jniCommonStringCall("s", kClass), "");
}

// The method reads the local variable by reference, so changing it changes the next answer. The
// second check fails if the first answer is remembered.
TEST_F(HostBridgeCalls, NetworkAsksTheHost) {
    bool online = true;
    LocalHost::registerMethod(test_support::kNetworkClass, "isInternetConnectionEnableJNI", "()Z",
                              [&](const HostArgs&) -> HostResult { return online; });
    EXPECT_TRUE(Network::isNetworkAvailable());
    online = false;
    EXPECT_FALSE(Network::isNetworkAvailable());
}

TEST_F(HostBridgeCalls, HostMethodMayCallTheBridgeAgain) {
    // A host method that asks the host something itself must not wait on the registry.
    LocalHost::registerRecorder(kClass, "inner", "()I", 9);
    // The outer method changes the registry and then looks up another method while its own call is
    // still running. A registry lock held during the call would block here, so the method has to
    // be taken out first and run unlocked. The result is 9 + 1.
    LocalHost::registerMethod(kClass, "outer", "()I", [](const HostArgs&) -> HostResult {
        LocalHost::registerRecorder(kClass, "late", "()V");
        return HostBridge::jniCommonIntCall("inner", kClass) + 1;
    });
    EXPECT_EQ(HostBridge::jniCommonIntCall("outer", kClass), 10);
    EXPECT_TRUE(LocalHost::hasMethod(kClass, "late", "()V"));
}

// Four threads make 500 calls of 1 each, so 2000 must arrive. The sum is atomic because the host
// method can run on several threads at once.
TEST_F(HostBridgeCalls, CallsFromSeveralThreadsAllArrive) {
    std::atomic<int> count{0};
    LocalHost::registerMethod(kClass, "count", "(I)V", [&](const HostArgs& args) {
        count += std::get<int>(args.at(0));
        return HostResult{};
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value, since the loop changes it while the threads run.
        // Each thread registers its own name again and again, so entries are replaced as well as
        // added.
        threads.emplace_back([t] {
            for (int i = 0; i < 500; ++i) {
                HostBridge::jniCommonVoidCall("count", kClass, 1);
                // Registering meanwhile must not disturb the calls in flight.
                LocalHost::registerRecorder(kClass, "t" + std::to_string(t), "()V");
            }
        });
    }
    // All threads must have ended before the totals are read, and before the counter that the
    // method refers to goes out of scope.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(count.load(), 2000);
    // The list of calls is checked apart from the sum: it also holds calls to methods added with
    // registerMethod, and must lose none when several threads add to it.
    EXPECT_EQ(LocalHost::calls(kClass, "count").size(), 2000u);
}

// A platform of the test's own, standing where a JNI host would.
class RecordingPlatform : public HostPlatform {
public:
    // Answers 41 to whatever is asked, void calls included, and notes class, method, signature and
    // number of arguments as one line of text. The list has no lock, so calls must come from one
    // thread.
    std::optional<HostResult> callStatic(const std::string& classPath, const std::string& method,
                                         const std::string& signature,
                                         const HostArgs& args) override {
        seen.push_back(classPath + "." + method + signature + " " + std::to_string(args.size()));
        return HostResult{41};
    }
    std::vector<std::string> seen;
};

TEST_F(HostBridgeCalls, AnInstalledPlatformTakesTheCallsUntilRemoved) {
    // The local host would answer 1 and the platform answers 41, so the result tells which of them
    // took the call.
    LocalHost::registerRecorder(kClass, "i", "()I", 1);
    // The test keeps its own share of the platform, so its list can still be read after the bridge
    // has let go of it.
    auto platform = std::make_shared<RecordingPlatform>();
    HostBridge::setPlatform(platform);
    EXPECT_EQ(HostBridge::jniCommonIntCall("i", kClass), 41);
    HostBridge::jniCommonVoidCall("v", kClass, std::string("a"), 2);
    // Null hands the calls back to the local host, whose registrations are still in place. The
    // call that follows is therefore absent from the platform's list.
    HostBridge::setPlatform(nullptr);
    EXPECT_EQ(HostBridge::jniCommonIntCall("i", kClass), 1);
    EXPECT_EQ(platform->seen,
              (std::vector<std::string>{std::string(kClass) + ".i()I 0",
                                        std::string(kClass) + ".v(Ljava/lang/String;I)V 2"}));
}

// The package's dots become slashes and the class name follows: a package "a.b" gives "a/b/Share".
// No dot may be left, as JNI would not find such a class.
TEST(HostBridgeAppClass, AppClassesLiveInThePackageOfTheApplication) {
    std::string package = blockgame::settings::kAppPackageId;
    std::replace(package.begin(), package.end(), '.', '/');
    EXPECT_EQ(HostBridge::appClassPath("Share"), package + "/Share");
    EXPECT_EQ(HostBridge::appClassPath("Share").find('.'), std::string::npos);
}

}  // namespace
