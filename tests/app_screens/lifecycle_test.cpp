// Going to the background and coming back: the running game is saved and repaired, the
// reminders are scheduled and cancelled, and the loop stops and restarts.
#include "app/game_application.h"
#include "app/menu_scene.h"
#include "app_screens_fixture.h"
#include "host/host_bridge.h"

namespace app_test {
namespace {

class LifecycleTest : public AppScreenTest {
protected:
    static std::size_t notificationCalls(const char* method) {
        return hostCalls(HostBridge::appClassPath("Utility"), method);
    }
    void SetUp() override {
        AppScreenTest::SetUp();
        for (const char* m : {"setupLocalNotifications", "cancelLocalNotifications"}) {
            LocalHost::registerRecorder(HostBridge::appClassPath("Utility"), m, "()V");
        }
    }
    GameApplication app;
};

TEST_F(LifecycleTest, BackgroundDuringAGameSavesItAndForegroundRepairsIt) {
    std::shared_ptr<TestGameLayer> game;
    engine::director().runScene(makeGameScene(&game));

    app.applicationDidEnterBackground();
    EXPECT_EQ(game->saves, 1);
    EXPECT_EQ(game->returns, 0);
    EXPECT_EQ(notificationCalls("setupLocalNotifications"), 1u);
    EXPECT_FALSE(engine::director().isLoopRunning());

    app.applicationWillEnterForeground();
    EXPECT_EQ(game->saves, 1);
    EXPECT_EQ(game->returns, 1);
    EXPECT_EQ(notificationCalls("cancelLocalNotifications"), 1u);
    EXPECT_TRUE(engine::director().isLoopRunning());
}

TEST_F(LifecycleTest, BackgroundFromTheMenuSavesNothing) {
    auto menu = MenuScene::createScene();
    // A node under the game layer's tag that is not the game layer is not saved either.
    menu->addChild(std::make_shared<engine::Node>(), 0, GameLayerHooks::kTag);
    engine::director().runScene(menu);

    app.applicationDidEnterBackground();
    EXPECT_EQ(notificationCalls("setupLocalNotifications"), 1u);
    EXPECT_FALSE(engine::director().isLoopRunning());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(engine::director().isLoopRunning());
}

TEST_F(LifecycleTest, TimersStandStillInTheBackground) {
    std::shared_ptr<TestGameLayer> game;
    engine::director().runScene(makeGameScene(&game));
    int ticks = 0;
    game->schedule(
        "tick", [&ticks](float) { ++ticks; }, 0.5f);

    app.applicationDidEnterBackground();
    frames(120);
    EXPECT_EQ(ticks, 0);
    app.applicationWillEnterForeground();
    frames(31);
    EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace app_test
