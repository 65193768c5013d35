/*
 * Registers the game and statistics screens before the application launches, so they are in place
 * for anything the launch opens. The caller gets null when the launch reports failure.
 */
#include "game/start_game.h"

#include <stats/register_stats_screens.h>

#include "game/register_game_screens.h"

GameApplication* startGame(const engine::BackendOptions& viewOptions) {
    registerGameScreens();
    registerStatsScreens();
    GameApplication& app = startGameApplication(viewOptions);
    return app.applicationDidFinishLaunching() ? &app : nullptr;
}

engine::SurfaceFormat gameSurfaceFormat() {
    const GameApplication::SurfaceAttributes a = GameApplication::surfaceAttributes();
    return {a.red, a.green, a.blue, a.alpha, a.depth, a.stencil, a.multisampling};
}
