// The splash: one start-up step per frame in a fixed order, then one second later the menu or
// the resumed game.
#include "app/menu_scene.h"
#include "app/splash_scene.h"
#include "app_screens_fixture.h"
#include "backend/pelvon_service.h"
#include "engine/files.h"
#include "engine/store.h"
#include "engine/texture.h"
#include "facades/setting.h"
#include "tracking/country_lookup.h"

namespace app_test {
namespace {

class SplashTest : public AppScreenTest {
protected:
    void SetUp() override {
        AppScreenTest::SetUp();
        engine::spriteFrames().clear();
        // Nothing leaves the machine: the registration and the country lookup go to a closed
        // loopback port, and the country is known already.
        PelvonService::setBaseUrlOverride("http://127.0.0.1:9/");
        tracking::setCountryLookupBaseUrlOverride("http://127.0.0.1:9/");
        engine::store().setString("ip_api_my_country", "Chile");
        Screens::get().loadHistory = [this] { ++historyLoads; };
        engine::director().runScene(SplashScene::createScene());
        splash = std::dynamic_pointer_cast<SplashScene>(
            engine::director().runningScene()->childByName("splash"));
        ASSERT_NE(splash, nullptr);
    }
    void TearDown() override {
        PelvonService::setBaseUrlOverride("");
        tracking::setCountryLookupBaseUrlOverride("");
        AppScreenTest::TearDown();
    }

    std::size_t preloads() const {
        std::size_t n = 0;
        for (const auto& call : audio->calls()) n += call.what == "preload" ? 1 : 0;
        return n;
    }

    std::shared_ptr<SplashScene> splash;
    int historyLoads = 0;
};

TEST_F(SplashTest, EachStepRunsInItsOwnFrameInOrder) {
    frames(1);  // step 0: the empty scene
    EXPECT_EQ(splash->childCount(), 0u);

    frames(1);  // step 1: the picture, before any service
    ASSERT_EQ(splash->childCount(), 2u);
    EXPECT_NE(splash->childByTag(0), nullptr);
    EXPECT_NE(splash->childByTag(1), nullptr);
    EXPECT_EQ(splash->children()[0], splash->childByTag(0)) << "background first";
    const auto background = splash->childByTag(0);
    EXPECT_GE(background->boundingBox().size.width, 640 - 0.01);
    EXPECT_GE(background->boundingBox().size.height, 1136 - 0.01);
    EXPECT_EQ(hostCalls(kHostUtility, "getScreenHeightDp"), 0u);
    EXPECT_EQ(hostCalls(kAds, "SetAdMute"), 0u);

    frames(1);  // step 2: the services (the ad framework itself starts once per process)
    EXPECT_EQ(hostCalls(kHostUtility, "getScreenHeightDp"), 1u);
    EXPECT_EQ(hostCalls(kAds, "SetAdMute"), 1u);
    EXPECT_FALSE(engine::spriteFrames().has("title.png"));

    frames(1);  // step 3: sign-in (offline here: nothing to see but the order)
    EXPECT_FALSE(engine::spriteFrames().has("title.png"));

    frames(1);  // step 4: the atlases
    EXPECT_TRUE(engine::spriteFrames().has("title.png"));
    EXPECT_TRUE(engine::spriteFrames().has("stars.png"));
    EXPECT_EQ(historyLoads, 0);

    frames(1);  // step 5: the score history
    EXPECT_EQ(historyLoads, 1);
    EXPECT_EQ(preloads(), 0u);

    frames(1);  // step 6: the sounds
    std::vector<std::string> preloaded;
    for (const auto& call : audio->calls())
        if (call.what == "preload") preloaded.push_back(call.file);
    EXPECT_EQ(preloaded, (std::vector<std::string>{"blockchoose.wav", "blockwrong.wav", "bonus.wav",
                                                   "score1.wav", "bestscore.wav", "win.wav"}));
    EXPECT_EQ(engine::files().searchPaths().back(), "sounds");
    EXPECT_FALSE(splash->hasRunningActions());

    frames(1);  // step 7: the hand-over starts
    EXPECT_TRUE(splash->hasRunningActions());

    frames(30);  // nothing runs twice
    EXPECT_EQ(historyLoads, 1);
    EXPECT_EQ(preloads(), 6u);
    EXPECT_EQ(hostCalls(kHostUtility, "getScreenHeightDp"), 1u);
    EXPECT_EQ(hostCalls(kAds, "SetAdMute"), 1u);
}

TEST_F(SplashTest, WithTheSoundOffTheAdsAreMuted) {
    Setting::getInstance()->setEnableMusicBackground(false);
    frames(3);
    const auto calls = LocalHost::calls(kAds, "SetAdMute");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, HostArgs{true});
}

TEST_F(SplashTest, HandsOverToTheMenuOneSecondAfterTheLastStep) {
    frames(8);
    frames(58);  // just under a second after step 7
    EXPECT_FALSE(engine::director().isInTransition());
    EXPECT_EQ(engine::director().runningScene()->childByName("splash"), splash);

    frames(4);
    EXPECT_TRUE(engine::director().isInTransition()) << "the fade through black has begun";
    frames(40);
    auto scene = engine::director().runningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->childCount(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<MenuScene>(scene->children()[0]), nullptr);
    EXPECT_FALSE(engine::director().isInTransition());
}

TEST_F(SplashTest, WithASavedGameHandsOverStraightToTheResumedGame) {
    engine::store().setBool(kSaveGameDataKey, true);
    int newGames = 0;
    std::shared_ptr<TestGameLayer> game;
    Screens::get().resumedGame = [&game] { return makeGameScene(&game); };
    Screens::get().newGame = [&newGames] {
        ++newGames;
        return makeGameScene();
    };
    frames(8 + 62 + 40);
    ASSERT_NE(game, nullptr);
    auto scene = engine::director().runningScene();
    EXPECT_EQ(scene->childByTag(GameLayerHooks::kTag), game);
    EXPECT_EQ(newGames, 0);
    EXPECT_EQ(hostCalls(kAds, "ShowBanner"), 0u) << "the menu was never built";
}

}  // namespace
}  // namespace app_test
