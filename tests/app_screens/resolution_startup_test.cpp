// Design resolution, search paths and the start-up sequence of the application object.
#include <blockgame/build_settings.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/game_application.h"
#include "app/screen_resolution.h"
#include "app/splash_scene.h"
#include "app_screens_fixture.h"
#include "engine/files.h"
#include "engine/store.h"
#include "facades/setting.h"
#include "log_capture.h"

namespace app_test {
namespace {

struct ResolutionCase {
    const char* name;
    engine::Size frame;
    engine::Size design;
};

class ResolutionTest : public AppScreenTest,
                       public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(ResolutionTest, DesignSizeKeepsTheFrameRatioWithinTheWidthLimits) {
    const ResolutionCase& c = GetParam();
    auto& director = engine::director();
    director.setFrameSize(c.frame);
    ScreenResolution::getInstance()->setupScreenResolution();
    const engine::Size design = director.designSize();
    // The table holds heights rounded to two decimals, such as 1137.78 for 640 * 1920 / 1080 =
    // 1137.777..., hence the tolerance.
    EXPECT_NEAR(design.width, c.design.width, 0.05);
    EXPECT_NEAR(design.height, c.design.height, 0.05);
    EXPECT_FLOAT_EQ(director.contentScaleFactor(), 2.0f);
    // Exact fit: the design size has the frame's aspect ratio.
    EXPECT_NEAR(design.width / design.height, c.frame.width / c.frame.height, 1e-4);
}

// The expected widths follow 1136 * frame width / frame height, held between 640 and 810; the
// height then comes from the ratio. A 1536 by 2048 frame gives 852, cut to 810, and 810 * 2048 /
// 1536 = 1080. A 1080 by 2340 frame gives 524, raised to 640, with a height of 1386.67. At 750 by
// 1136 neither limit applies.
INSTANTIATE_TEST_SUITE_P(
    Frames, ResolutionTest,
    ::testing::Values(ResolutionCase{"Phone16by9", {1080, 1920}, {640, 1137.78f}},
                      ResolutionCase{"TallPhone", {1080, 2340}, {640, 1386.67f}},
                      ResolutionCase{"Tablet", {1536, 2048}, {810, 1080}},
                      ResolutionCase{"ExactDesignRatio", {1280, 2272}, {640, 1136}},
                      ResolutionCase{"VeryTall", {1080, 2400}, {640, 1422.22f}},
                      ResolutionCase{"SquareTablet", {2000, 2000}, {810, 810}},
                      ResolutionCase{"JustInsideTheWidths", {750, 1136}, {750, 1136}}),
    [](const ::testing::TestParamInfo<ResolutionCase>& param) {
        return std::string(param.param.name);
    });

TEST_F(AppScreenTest, FrameWithoutSizeFallsBackToThePlainDesignSize) {
    // A side of zero gives no usable ratio, so one zero on either side is enough for the fallback.
    for (engine::Size frame : {engine::Size{0, 0}, engine::Size{1080, 0}, engine::Size{0, 1920}}) {
        const engine::Size design = ScreenResolution::designSizeFor(frame);
        EXPECT_FLOAT_EQ(design.width, 640);
        EXPECT_FLOAT_EQ(design.height, 1136);
    }
}

TEST_F(AppScreenTest, StartUpSetsPathsFrameIntervalAndRunsTheSplash) {
    auto& director = engine::director();
    director.setFrameSize({1080, 2340});
    // The interval and the search path start with values that launching has to replace, so the
    // checks can't pass on leftovers.
    director.setFrameInterval(0.5f);
    engine::files().setSearchPaths({"somewhere-else"});

    registerStandInScreens();
    GameApplication app;
    EXPECT_TRUE(app.applicationDidFinishLaunching());

    EXPECT_EQ(engine::files().searchPaths(),
              (std::vector<std::string>{"raw/", "img4x", "img4x/new", "fonts"}));
    EXPECT_FLOAT_EQ(director.frameInterval(), 1.0f / 60.0f);
    EXPECT_NEAR(director.designSize().height, 1386.67, 0.05);
    auto scene = director.runningScene();
    ASSERT_NE(scene, nullptr);
    auto splash = std::dynamic_pointer_cast<SplashScene>(scene->childByName("splash"));
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->tag(), 0);
    EXPECT_EQ(splash->step(), 0) << "no frame has run yet";
}

TEST_F(AppScreenTest, StartUpStoresANewRunningVersion) {
    engine::store().setString("key_new_app_version", "0.9.0");
    // Puts the old version on disk, so the check after reopening shows that launching replaced it
    // there.
    engine::store().flush();
    registerStandInScreens();
    GameApplication app;
    app.applicationDidFinishLaunching();
    EXPECT_EQ(Setting::getInstance()->appVersion(), blockgame::settings::kAppVersionName);

    // Stored and flushed: a store opened again from the file has it.
    engine::openStore(dir / "store.dat");
    EXPECT_EQ(engine::store().getString("key_new_app_version"),
              blockgame::settings::kAppVersionName);
}

TEST_F(AppScreenTest, StartUpWithNoStoredVersionStoresItAndTheSameVersionWritesNothing) {
    registerStandInScreens();
    {
        GameApplication app;
        app.applicationDidFinishLaunching();
    }
    engine::openStore(dir / "store.dat");
    EXPECT_EQ(engine::store().getString("key_new_app_version"),
              blockgame::settings::kAppVersionName);

    // A value that only a flush would put on disk shows whether the second start wrote.
    engine::store().setBool("probe_unflushed", true);
    // Restarting the backend prepares a second launch within one process. The store is not
    // reopened here, as that would drop the probe before the launch being tested.
    engine::director().shutdown();
    engine::BackendOptions options;
    ASSERT_TRUE(engine::director().startBackend(options));
    GameApplication again;
    again.applicationDidFinishLaunching();
    engine::openStore(dir / "store.dat");
    EXPECT_FALSE(engine::store().has("probe_unflushed")) << "the same version was written again";
}

TEST_F(AppScreenTest, StartUpRefusesToRunWithAScreenMissingAndNamesIt) {
    struct Case {
        const char* missing;
        std::function<void(Screens&)> unregister;
    };
    const Case cases[] = {
        {"newGame", [](Screens& s) { s.newGame = nullptr; }},
        {"resumedGame", [](Screens& s) { s.resumedGame = nullptr; }},
        {"statistics", [](Screens& s) { s.statistics = nullptr; }},
        {"loadHistory", [](Screens& s) { s.loadHistory = nullptr; }},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message from the round before can't satisfy this one.
        test_support::LogCapture log;
        // Registers the screens again, undoing the removal of the previous round.
        registerStandInScreens();
        c.unregister(Screens::get());
        GameApplication app;
        EXPECT_FALSE(app.applicationDidFinishLaunching()) << c.missing;
        // The name stands directly between the colon and the semicolon, so the match also shows
        // that no other screen is listed.
        EXPECT_TRUE(log.contains(std::string("start-up: screens not registered: ") + c.missing +
                                 "; call registerGameScreens() and registerStatsScreens()"))
            << c.missing;
        EXPECT_EQ(engine::director().runningScene(), nullptr) << "no splash without " << c.missing;
    }
    // Nothing registered at all: every name is listed.
    test_support::LogCapture log;
    Screens::get() = Screens{};
    EXPECT_FALSE(GameApplication().applicationDidFinishLaunching());
    EXPECT_TRUE(
        log.contains("screens not registered: newGame, resumedGame, statistics, loadHistory"));
}

}  // namespace
}  // namespace app_test
