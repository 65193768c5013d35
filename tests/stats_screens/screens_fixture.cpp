/*
 * Runs the engine under manual control for the screen tests. The backend starts once for the
 * suite; each test then gets its own level table and the same screen size, date and random seed,
 * and TearDown() empties the scene stack because the director outlives the test. Scenes advance
 * only through frames(), while setDate() moves the wall clock separately.
 */
#include "screens_fixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include <app/screens.h>
#include <engine/director.h>
#include <engine/files.h>
#include <engine/log.h>
#include <engine/random.h>
#include <engine/store.h>
#include <engine/texture.h>
#include <facades/setting.h>
#include <host/local_host.h>
#include <score/score.h>
#include <stats/stats_helper.h>
#include "game_resources.h"

namespace {

// Thresholds 0, 100, 300 and 600: four levels.
constexpr const char* kLevelTable = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<array>
    <array><string>Level Stone</string><integer>0</integer></array>
    <array><string>Level Bronze</string><integer>100</integer></array>
    <array><string>Level Silver</string><integer>300</integer></array>
    <array><string>Level Gold</string><integer>600</integer></array>
</array>
</plist>)";

// setDesignSize() doubles this for the frame, giving 1280 by 2272.
constexpr engine::Size kDesign{640, 1136};

void loadPictures() {
    test_support::loadGameResources();
}

}  // namespace

void ScreensTest::SetUpTestSuite() {
    engine::setLogToStderr(false);
    engine::Director& d = engine::director();
    d.startBackend(engine::BackendOptions{});
    d.setContentScaleFactor(2);
    loadPictures();
}

void ScreensTest::SetUp() {
    std::filesystem::create_directories(dir_ / "res");
    std::ofstream(dir_ / "res" / "LevelData.plist") << kLevelTable;
    loadPictures();
    // The true flag puts the folder first on the search path, so this level table wins over any
    // other of the same name.
    engine::files().addSearchPath((dir_ / "res").string(), true);

    setDesignSize(kDesign);
    setDate(2026, 12, 20);
    // A fixed seed makes random choices, such as the card layout, the same on every run.
    engine::seedRandom(11);
}

void ScreensTest::TearDown() {
    engine::Director& d = engine::director();
    // Each pop gets its own step. The last scene cannot be popped this way, so an empty one
    // replaces it below.
    while (d.sceneStackDepth() > 1) {
        d.popScene();
        frames(1);
    }
    d.replaceScene(std::make_shared<engine::Scene>());
    frames(2);
}

void ScreensTest::frames(int count) {
    for (int i = 0; i < count; ++i) engine::director().step(engine::kFrameStep);
}

void ScreensTest::setDate(int year, int month, int day) {
    // Noon keeps the local date well away from midnight on either side.
    clock_->set(static_cast<double>(clock_->localMoment(year, month, day, 12)));
}

void ScreensTest::writeHistory(const std::string& json) {
    // Replaces the whole file; follow it with loadHistory() to have StatsHelper read the new
    // content.
    std::ofstream(dir_ / "score.json", std::ios::binary | std::ios::trunc) << json;
}

void ScreensTest::loadHistory() {
    StatsHelper::getInstance()->loadData();
}

std::string ScreensTest::scoreJson() const {
    std::ifstream in(dir_ / "score.json", std::ios::binary);
    // A file that does not exist gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::shared_ptr<engine::Scene> ScreensTest::showOpener() {
    auto opener = std::make_shared<engine::Scene>();
    engine::director().replaceScene(opener);
    frames(1);
    return opener;
}

void ScreensTest::setDesignSize(engine::Size size) {
    engine::Director& d = engine::director();
    // The frame is kept at twice the design size, matching the content scale factor of 2 set for
    // the suite.
    d.setFrameSize({size.width * 2, size.height * 2});
    d.setDesignSize(size);
}

engine::Vec2 centreOf(const engine::Node& node) {
    const engine::Size s = node.contentSize();
    // The local centre is converted through the node's parents, so the result can be passed
    // straight to injectTap().
    return node.convertToWorldSpace({s.width / 2, s.height / 2});
}
