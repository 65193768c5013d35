/*
 * Runs app screens in tests against a fake host whose answers the test controls. SetUp starts the
 * director, resets those answers and registers the host methods. A test then changes an answer,
 * taps nodes, steps frames and counts the calls the host received, and TearDown shuts the director
 * down. The answers live at namespace level, where the registered callbacks read them at the
 * moment of each call, so a change takes effect without registering again.
 */
#include "app_screens_fixture.h"

#include <atomic>

#include "app/banner_border_layer.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/store.h"
#include "engine/texture.h"
#include "facades/setting.h"
#include "game_resources.h"
#include "host/pelvon_utility.h"

namespace app_test {

namespace {
// Atomic, so that a callback may read a value on one thread while the test sets it on another.
std::atomic<int> bannerTop{-1};
std::atomic<bool> interstitialLoaded{false};
std::atomic<bool> online{true};

// The strings in brackets are JNI signatures: "()V" takes nothing and returns nothing, "(Z)V"
// takes a boolean, "()I" returns an int.
void registerHost() {
    for (const char* m : {"InitAdmob", "ShowBanner", "HideBanner", "LoadInterstitial",
                          "ShowInterstitial", "ShowInHouseAd"}) {
        LocalHost::registerRecorder(kAds, m, "()V");
    }
    for (const char* m : {"InitBanner", "InitInterstitial", "LoadInHouseAd"}) {
        LocalHost::registerRecorder(kAds, m, "(Ljava/lang/String;)V");
    }
    LocalHost::registerRecorder(kAds, "SetAdMute", "(Z)V");
    LocalHost::registerMethod(kAds, "GetBannerMaxY", "()I",
                              [](const HostArgs&) -> HostResult { return bannerTop.load(); });
    LocalHost::registerMethod(
        kAds, "IsInterstitialLoaded", "()Z",
        [](const HostArgs&) -> HostResult { return interstitialLoaded.load(); });
    LocalHost::registerMethod(kNetwork, "isInternetConnectionEnableJNI", "()Z",
                              [](const HostArgs&) -> HostResult { return online.load(); });
    LocalHost::registerRecorder(kHostUtility, "getScreenHeightDp", "()I", 1136);
    LocalHost::registerRecorder(kHostUtility, "getScreenWidthDp", "()I", 640);
}
}  // namespace

// A non-null layer also receives shared ownership of the game layer, so the test can go on
// inspecting it. The tag lets the layer be looked up among the scene's children.
std::shared_ptr<engine::Scene> makeGameScene(std::shared_ptr<TestGameLayer>* layer) {
    auto scene = std::make_shared<engine::Scene>();
    auto game = std::make_shared<TestGameLayer>();
    scene->addChild(game, 0, GameLayerHooks::kTag);
    if (layer) *layer = game;
    return scene;
}

void registerStandInScreens() {
    Screens& screens = Screens::get();
    screens.newGame = [] { return makeGameScene(); };
    screens.resumedGame = [] { return makeGameScene(); };
    screens.statistics = [] { return std::make_shared<engine::Scene>(); };
    screens.loadHistory = [] {};
}

void AppScreenTest::SetUp() {
    engine::setLogToStderr(false);
    // A failed start leaves SetUp at once, so the test body is skipped, but GoogleTest still runs
    // TearDown.
    ASSERT_TRUE(test_support::startGameDirector());
    fresh.recordAgain();  // the backend brought players of its own

    // These outlive the fixture object, so values left by an earlier test must be cleared.
    bannerTop = -1;
    interstitialLoaded = false;
    online = true;
    registerHost();
    // The same 1136 by 640 that registerHost sets up for the host's screen size methods; change
    // both together.
    PelvonUtility::screenHeightDp = 1136;
    PelvonUtility::screenWidthDp = 640;
}

void AppScreenTest::TearDown() {
    engine::director().shutdown();
}

void AppScreenTest::frames(int n) {
    for (int i = 0; i < n; ++i) engine::director().step();
}

// The middle is taken in the node's own coordinates, so a 100 by 40 node gives (50, 20) before
// conversion to world space.
engine::Vec2 AppScreenTest::centreOf(const engine::Node& node) {
    const engine::Size s = node.contentSize();
    return node.convertToWorldSpace({s.width / 2, s.height / 2});
}

// Steps no frame itself; use frames to let the director run on.
void AppScreenTest::tap(const engine::Node& node) {
    engine::director().injectTap(centreOf(node));
}

void AppScreenTest::setBannerTop(int top) {
    bannerTop = top;
}
void AppScreenTest::setInterstitialLoaded(bool loaded) {
    interstitialLoaded = loaded;
}
void AppScreenTest::setOnline(bool on) {
    online = on;
}

std::size_t AppScreenTest::hostCalls(const std::string& classPath, const std::string& method) {
    return LocalHost::calls(classPath, method).size();
}

}  // namespace app_test
