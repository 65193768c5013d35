/*
 * Runs the game on an engine without drawing and feeds it frames, touches, the back key and
 * lifecycle changes. One flag, set once start-up succeeds, gates every other entry point: until
 * then they do nothing, and the state line reads scene=none. Touches arrive in view pixels and
 * become design coordinates; points in the state line are converted the other way, so a reported
 * point can be sent back as a touch.
 */
#include "game_loop.h"

#include <app/game_application.h>
#include <engine/director.h>
#include <engine/files.h>
#include <engine/input.h>
#include <engine/log.h>
#include <engine/picture_search.h>
#include <game/main_game.h>
#include <game/running_game.h>
#include <game/start_game.h>
#include <score/score.h>
#include <tracking/tracking_manager.h>

#include <cstdio>
#include <optional>

namespace gameloop {

namespace {

bool started = false;

std::string pixels(engine::Vec2 design) {
    const engine::Vec2 p = engine::director().designToPixels(design);
    char text[64];
    std::snprintf(text, sizeof text, "%.1f,%.1f", p.x, p.y);
    return text;
}

// The first board cell where the piece of `slot` fits, scanning rows then columns.
std::optional<std::pair<int, int>> fittingCell(const MainGame& game, int slot) {
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            if (game.rules.fixChecking(static_cast<unsigned char>(slot),
                                       static_cast<unsigned char>(row),
                                       static_cast<unsigned char>(column))) {
                return std::make_pair(row, column);
            }
        }
    }
    return std::nullopt;
}

// The game's own line, then where a finger can take or let go of a piece.
std::string describeForTouch(const MainGame& game) {
    std::string line = " " + describeGame(game);
    const int held = game.rules.selectedMiniBlock;
    if (held != kNoSlot) {
        // The held piece's box corner goes to the cell's corner; the finger moves as far.
        const auto cell = fittingCell(game, held);
        const auto& node = game.miniBlockNodes[held];
        // Without a fitting cell or a node to measure from, the drop part is left out; the return
        // below still keeps out any grab point.
        if (cell && node) {
            const PointF corner = game.rules.cellCorner(cell->first, cell->second);
            const PointF grab = game.rules.miniBlockLocations[held];
            // In design units: grab 100,50, cell corner 300,400 and node 120,60 give a shift of
            // 180,340 and a drop at 280,390.
            const engine::Vec2 drop = engine::Vec2{grab.x, grab.y} +
                                      (engine::Vec2{corner.x, corner.y} - node->position());
            line += " drop=" + pixels(drop);
        }
        return line;
    }
    for (int slot = 0; slot < kTraySlots; ++slot) {
        // Hidden slots skip the board scan; the first visible piece that fits ends the loop, so at
        // most one grab is reported.
        if (!game.rules.miniBlockVisible[slot] || !fittingCell(game, slot)) continue;
        const PointF grab = game.rules.miniBlockLocations[slot];
        line += " grab=" + pixels({grab.x, grab.y});
        break;
    }
    return line;
}

}  // namespace

bool start(const std::string& dataDir, const std::string& resourceDir, int width, int height) {
    if (started) {
        engine::logLine("game loop: started already");
        return false;
    }
    engine::FileUtils& files = engine::files();
    // Set before startGame so that start-up already uses these folders; an empty path leaves the
    // current one in place.
    if (!dataDir.empty()) files.setWritableDir(dataDir);
    if (!resourceDir.empty()) files.setResourceRoot(resourceDir);
    engine::BackendOptions options;
    options.mode = engine::BackendMode::Null;
    options.frameSize = {static_cast<float>(width), static_cast<float>(height)};
    if (!startGame(options)) return false;
    // Reached only on success, so after a failed start the loop stays inert and start may be
    // called again.
    started = true;
    return true;
}

void step(int frames) {
    if (!started) return;
    // Each step is a fixed slice, whatever real time has passed: 120 frames advance two seconds,
    // zero or less none.
    for (int i = 0; i < frames; ++i) engine::director().step(engine::kFrameStep);
}

void touch(int phase, float x, float y) {
    if (!started) return;
    engine::Director& director = engine::director();
    const engine::Vec2 at = director.pixelsToDesign({x, y});
    switch (phase) {
        case kTouchBegan:
            director.injectTouchBegan(at);
            break;
        case kTouchMoved:
            director.injectTouchMoved(at);
            break;
        case kTouchEnded:
            director.injectTouchEnded(at);
            break;
        default:
            engine::logf("game loop: touch phase %d is not 0, 1 or 2", phase);
    }
}

void backKey() {
    if (started) engine::director().injectKeyReleased(engine::keys::kBack);
}

void enterBackground() {
    if (GameApplication* app = started ? gameApplication() : nullptr) {
        app->applicationDidEnterBackground();
    }
}

void enterForeground() {
    if (GameApplication* app = started ? gameApplication() : nullptr) {
        app->applicationWillEnterForeground();
    }
}

std::string describe() {
    if (!started) return "scene=none";
    std::string line = "scene=" + TrackingManager::GetInstance()->GetCurrentSceneName();
    // Tested before the game screen, so no board or touch points are given while scenes change.
    if (engine::director().isInTransition()) return line + " moving";
    if (const MainGame* game = runningMainGame()) return line + describeForTouch(*game);
    if (auto play = engine::findShownPicture("btn_single_player.png"))
        line += " play=" + pixels(*play);
    return line;
}

}  // namespace gameloop
