/*
 * Guards the application's two lifecycle callbacks with one flag, so repeated requests collapse
 * into one call until the opposite request arrives; an optional state line follows each.
 */
#include "lifecycle.h"

#include <app/game_application.h>
#include <engine/log.h>
#include <game/main_game.h>
#include <game/running_game.h>

#include "scene_probe.h"

namespace desktop {

void Lifecycle::enterBackground() {
    if (background_) return;
    background_ = true;
    engine::logLine("going to the background");
    app_.applicationDidEnterBackground();
    // Reported after the callback, so the line describes the game as the callback left it.
    if (report_) {
        const MainGame* game = runningMainGame();
        report_(std::string("state background ") + (game ? describeGame(*game) : "none"));
    }
}

void Lifecycle::enterForeground() {
    // The flag starts false, so a foreground request before any background one does nothing.
    if (!background_) return;
    background_ = false;
    engine::logLine("back in the foreground");
    app_.applicationWillEnterForeground();
    if (report_) report_("state foreground");
}

}  // namespace desktop
