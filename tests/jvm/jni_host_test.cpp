// The JNI host in a real JVM (-Xcheck:jni): calls of every signature, strings that modified UTF-8
// would break, the failures that must read as a missing method, threads the JVM does not know,
// and a long run of calls that must not pile up local references.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/host_bridge.h"
#include "host/jni_host.h"
#include "log_capture.h"
#include "test_jvm.h"

namespace {

constexpr const char* kProbe = "blockgame/jvmtest/Probe";

// What Probe.stillAlive() answered at the end of the last loop() and leak(), while their native
// frame was still open.
int aliveInLoop = -1;
int aliveInLeak = -1;

void JNICALL nativeLoop(JNIEnv*, jclass, jint rounds) {
    for (jint i = 0; i < rounds; ++i) {
        HostBridge::jniCommonVoidCall("keep", kProbe, "round " + std::to_string(i));
        HostBridge::jniCommonStringCall("fresh", kProbe);
        HostBridge::jniCommonIntCall("keptLength", kProbe);
        HostBridge::jniCommonBoolCall("noSuchMethod", kProbe);
    }
    aliveInLoop = HostBridge::jniCommonIntCall("stillAlive", kProbe);
}

void JNICALL nativeLeak(JNIEnv* env, jclass probe, jint count) {
    const jmethodID fresh = env->GetStaticMethodID(probe, "fresh", "()Ljava/lang/String;");
    const jmethodID stillAlive = env->GetStaticMethodID(probe, "stillAlive", "()I");
    for (jint i = 0; i < count; ++i) env->CallStaticObjectMethod(probe, fresh);
    aliveInLeak = env->CallStaticIntMethod(probe, stillAlive);
}

std::shared_ptr<host::JniHost> jniHost() {
    static auto* instance = [] {
        JNIEnv* env = test_support::mainEnv();
        jclass probe = env->FindClass(kProbe);
        const JNINativeMethod natives[] = {
            {const_cast<char*>("loop"), const_cast<char*>("(I)V"),
             reinterpret_cast<void*>(&nativeLoop)},
            {const_cast<char*>("leak"), const_cast<char*>("(I)V"),
             reinterpret_cast<void*>(&nativeLeak)},
        };
        if (!probe || env->RegisterNatives(probe, natives, 2) != 0) std::abort();
        env->DeleteLocalRef(probe);
        return new std::shared_ptr<host::JniHost>(std::make_shared<host::JniHost>(
            test_support::testJvm(), env,
            std::vector<std::string>{kProbe, "blockgame/jvmtest/NotThere"}));
    }();
    return *instance;
}

class JniHostCalls : public ::testing::Test {
protected:
    void SetUp() override {
        HostBridge::setPlatform(jniHost());
        test_support::takeJvmOutput();
    }
    void TearDown() override {
        HostBridge::setPlatform(nullptr);
        // -Xcheck:jni reports misuse as warnings; any of them fails the test that caused it.
        const std::string printed = test_support::takeJvmOutput();
        EXPECT_EQ(printed.find("WARNING"), std::string::npos) << printed;
        EXPECT_EQ(printed.find("FATAL"), std::string::npos) << printed;
    }

    static std::string roundTrip(const std::string& text) {
        HostBridge::jniCommonVoidCall("keep", kProbe, text);
        return HostBridge::jniCommonStringCall("kept", kProbe);
    }
};

TEST_F(JniHostCalls, TextCrossesBothWaysAsUtf16) {
    const std::string emoji = "a\xF0\x9F\x98\x80";  // U+1F600, outside the BMP
    const struct {
        const char* label;
        std::string sent;
        std::string back;
        int javaLength;
    } cases[] = {
        {"ascii", "hello", "hello", 5},
        {"accents", "h\xC3\xA9llo", "h\xC3\xA9llo", 5},
        {"emoji and NUL", emoji + std::string(1, '\0') + "b", emoji + std::string(1, '\0') + "b",
         5},
        {"empty", "", "", 0},
        {"bad lead byte",
         "a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b",
         3},
        {"cut sequence", "a\xE2\x82", "a\xEF\xBF\xBD", 2},
        {"overlong slash", "\xC0\xAF", "\xEF\xBF\xBD", 1},
        {"encoded surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundTrip(c.sent), c.back) << c.label;
        EXPECT_EQ(HostBridge::jniCommonIntCall("keptLength", kProbe), c.javaLength) << c.label;
    }
    roundTrip(emoji);
    EXPECT_EQ(HostBridge::jniCommonIntCall("keptCodePoint", kProbe, "1"), 0x1F600);
}

TEST_F(JniHostCalls, AMegabyteStringCrossesWhole) {
    std::string big;
    while (big.size() < (1u << 20)) big += "block \xF0\x9F\x98\x80 puzzle ";
    EXPECT_EQ(roundTrip(big), big);
}

TEST_F(JniHostCalls, ANullResultIsAnEmptyString) {
    EXPECT_EQ(HostBridge::jniCommonStringCall("nothing", kProbe), "");
}

TEST_F(JniHostCalls, FailuresReadAsAMissingMethod) {
    test_support::LogCapture log;
    roundTrip("before");
    // A class the JVM lacks, whether looked up at start or later.
    EXPECT_FALSE(HostBridge::jniCommonBoolCall("anything", "blockgame/jvmtest/NotThere"));
    EXPECT_EQ(HostBridge::jniCommonIntCall("anything", "blockgame/jvmtest/AlsoNotThere"), 0);
    // A method it lacks, or has with another signature.
    EXPECT_EQ(HostBridge::jniCommonStringCall("noSuchMethod", kProbe), "");
    HostBridge::jniCommonVoidCall("keep", kProbe, 7);
    // Methods that throw.
    HostBridge::jniCommonVoidCall("fail", kProbe);
    EXPECT_FALSE(HostBridge::jniCommonBoolCall("failBool", kProbe));
    EXPECT_TRUE(log.contains("host: no class blockgame/jvmtest/AlsoNotThere"));
    EXPECT_TRUE(log.contains("host: no method blockgame/jvmtest/Probe.noSuchMethod()"));
    EXPECT_TRUE(log.contains("host: no method blockgame/jvmtest/Probe.keep(I)V"));
    EXPECT_TRUE(log.contains(
        "host: blockgame/jvmtest/Probe.fail()V threw: java.lang.IllegalStateException: fails on "
        "purpose"));
    // Nothing is left pending: the next call works.
    EXPECT_EQ(HostBridge::jniCommonStringCall("kept", kProbe), "before");
}

TEST_F(JniHostCalls, UnknownThreadsAreAttachedAndDetachedWhenTheyEnd) {
    std::vector<std::thread> threads;
    std::vector<std::string> names(4);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&names, t] {
            for (int i = 0; i < 200; ++i) {
                HostBridge::jniCommonIntCall("keptLength", kProbe);
            }
            names[t] = HostBridge::jniCommonStringCall("threadName", kProbe);
        });
    }
    for (auto& thread : threads) thread.join();
    for (const auto& name : names) EXPECT_EQ(name, "blockgame-native");
    EXPECT_EQ(HostBridge::jniCommonIntCall("threadsNamed", kProbe, "blockgame-native"), 0);
}

// A local reference the host keeps past its call pins the object it names until the native method
// returns, so the Java side counts what a full collection leaves of the strings it watched.
TEST_F(JniHostCalls, ALongRunInsideOneNativeMethodKeepsTheLocalTableSmall) {
    // The check itself: references kept inside one native method keep every object alive.
    HostBridge::jniCommonIntCall("stillAlive", kProbe);  // forgets the earlier tests' strings
    HostBridge::jniCommonVoidCall("leak", kProbe, 200);
    EXPECT_EQ(aliveInLeak, 200);
    test_support::takeJvmOutput();  // the control's own -Xcheck:jni report, if any
    // 10000 rounds of four calls from one native frame: only the text kept last is still held.
    HostBridge::jniCommonVoidCall("loop", kProbe, 10000);
    EXPECT_EQ(aliveInLoop, 1);
}

}  // namespace
