/*
 * Runs a game scene on a director that tests step by hand, and gives them helpers to set up pieces
 * and drag them by board cell. The suite set-up starts the backend and fills the shared sprite
 * frames before a scene is made. A test then calls show(), which keeps the scene and its game
 * layer in the fixture until TearDown puts an empty scene in their place. The drag helpers build
 * on each other: dragTo presses at slotCentre, heads for fingerFor and lets time pass through
 * frames().
 */
#include "game_scene_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <random>

#include <engine/director.h>
#include <engine/files.h>
#include <engine/log.h>
#include <engine/scheduler.h>
#include <engine/store.h>
#include <engine/texture.h>
#include <host/local_host.h>

#include <facades/setting.h>
#include <stats/stats_helper.h>

#include "game_resources.h"
#include "score/score.h"

namespace {

struct FrameSize {
    const char* name;
    int width, height;  // pixels
};

// Frames the game screens use, with sizes close to the generated ones. Only those that no loaded
// atlas provides are added, so the tests also run before the artwork has been generated.
constexpr FrameSize kGameFrames[] = {
    {"block_test.png", 114, 114},
    {"hint_hand.png", 280, 280},
    {"board_score.png", 460, 190},
    {"bg_mini_block.png", 380, 540},
    {"button_sound_on.png", 100, 100},
    {"button_sound_on_touched.png", 100, 100},
    {"button_sound_off.png", 100, 100},
    {"button_sound_off_touched.png", 100, 100},
    {"button_pause.png", 100, 100},
    {"button_pause_over_touch.png", 100, 100},
    {"ic_new_high_score.png", 400, 120},
    {"btn_home.png", 240, 240},
    {"btn_home_touched.png", 240, 240},
    {"btn_rank.png", 240, 240},
    {"btn_rank_touched.png", 240, 240},
    {"btn_replay.png", 240, 240},
    {"btn_replay_touched.png", 240, 240},
    {"btn_resume.png", 240, 240},
    {"btn_resume_touched.png", 240, 240},
    {"btn_pause_help.png", 240, 120},
    {"btn_pause_help_touched.png", 240, 120},
    {"title_static.png", 500, 120},
    {"next_tab.png", 60, 120},
    {"previous_tab.png", 60, 120},
    {"indicator_enable.png", 30, 30},
    {"indicator_disabled.png", 30, 30},
    {"btn_back_static_1.png", 90, 90},
    {"btn_back_static_2.png", 90, 90},
};

// The real resources go in first, so has() can tell which names are still absent and a loaded
// frame keeps its own size. A second call adds no duplicates for the same reason.
void loadPictures() {
    test_support::loadGameResources();
    for (const FrameSize& f : kGameFrames) {
        if (engine::spriteFrames().has(f.name)) continue;
        auto texture =
            std::make_shared<engine::Texture>(std::string("stand-in ") + f.name, f.width, f.height);
        engine::spriteFrames().add(std::make_shared<engine::SpriteFrame>(engine::SpriteFrame{
            f.name, texture,
            engine::Rect(0, 0, static_cast<float>(f.width), static_cast<float>(f.height))}));
    }
}

}  // namespace

void GameSceneTest::SetUpTestSuite() {
    engine::setLogToStderr(false);
    engine::Director& d = engine::director();
    d.startBackend(engine::BackendOptions{});
    d.setDesignSize({640, 1136});
    d.setContentScaleFactor(2);
    loadPictures();
}

void GameSceneTest::SetUp() {
    // Reseeding before every test makes std::rand give the same sequence whichever tests ran
    // earlier.
    std::srand(7);
    if (engine::spriteFrames().size() == 0) loadPictures();
}

void GameSceneTest::TearDown() {
    // game_ is a plain pointer into the scene, so it is cleared before the scene is let go. The
    // director still runs that scene, hence the empty replacement, made while fresh_ and its store
    // still exist.
    game_ = nullptr;
    scene_.reset();
    engine::director().replaceScene(std::make_shared<engine::Scene>());
    frames(2);
}

// The returned layer belongs to the scene that scene_ holds, so the reference must not be used
// after the next show() or TearDown.
MainGame& GameSceneTest::show(std::shared_ptr<engine::Scene> scene) {
    scene_ = scene;
    engine::director().replaceScene(scene);
    frames(1);
    game_ = dynamic_cast<MainGame*>(scene->childByTag(GameLayerHooks::kTag).get());
    EXPECT_NE(game_, nullptr);
    EXPECT_EQ(engine::director().runningScene(), scene);
    return *game_;
}

void GameSceneTest::frames(int count) {
    for (int i = 0; i < count; ++i) engine::director().step(engine::kFrameStep);
}

void GameSceneTest::putPiece(MainGame& game, int slot, int shape, bool inTray) {
    game.rules.setMiniBlock(slot, Hinh(shape, 0, 0, 0), inTray);
    game.miniBlockRestored(slot, inTray);
}

engine::Vec2 GameSceneTest::slotCentre(MainGame& game, int slot) {
    const PointF c = game.rules.miniBlockLocations[slot];
    return {c.x, c.y};
}

// Solves the formula below for the finger. With an anchor of (0.5, 0.5) and no slot lift, the
// finger is 144.375 right of the corner and 144.375 - 100 = 44.375 above it.
engine::Vec2 GameSceneTest::fingerFor(MainGame& game, int slot, int row, int column) {
    // Picked up, the box corner sits at finger - anchor * 288.75 + (0, lift + 100).
    const AnchorPoint a = game.rules.miniBlockAnchors[slot];
    const PointF corner = game.rules.cellCorner(row, column);
    return {corner.x + a.x * kPickedBox,
            corner.y + a.y * kPickedBox - game.miniBlockLift[slot] - kPickedLift};
}

void GameSceneTest::dragTo(MainGame& game, int slot, int row, int column, int moves,
                           engine::Vec2 offset) {
    // The target is a lambda, so the slot's lift and anchor are read when the gesture asks for
    // them, not when it is built.
    engine::DragGesture drag(slotCentre(game, slot), 6, moves,
                             [&] { return fingerFor(game, slot, row, column) + offset; });
    drag.perform(engine::director(), [] { frames(1); });
}

// Whole names are compared: "blockchoose2.wav" does not count as "blockchoose.wav".
int GameSceneTest::count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}
