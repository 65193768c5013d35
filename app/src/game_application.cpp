/*
 * Brings the program up and carries it in and out of the background. Launching checks the
 * registered screens, starts the backend, fixes the resolution and then runs the splash scene.
 * Entering the background saves the game and empties the pending writes before the loop stops;
 * returning undoes the background steps and starts the loop again.
 */
#include "app/game_application.h"

#include "app/key_help_card.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/screen_resolution.h"
#include "app/screens.h"
#include "app/splash_scene.h"
#include "engine/disk_writer.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/save_status.h"
#include "engine/store.h"
#include "facades/setting.h"
#include "facades/utility.h"
#include "host/pelvon_utility.h"

GameApplication::GameApplication(engine::BackendOptions viewOptions)
    : viewOptions_(std::move(viewOptions)) {}

bool GameApplication::applicationDidFinishLaunching() {
    // Checked before the backend starts, so an incomplete registration ends in a log line and
    // false.
    const std::vector<std::string> missing = Screens::get().missing();
    if (!missing.empty()) {
        std::string names;
        for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
        engine::logLine("start-up: screens not registered: " + names +
                        "; call registerGameScreens() and registerStatsScreens() before the "
                        "application starts");
        return false;
    }
    auto& director = engine::director();
    // A backend that is already running is kept, and viewOptions_ is then not used.
    if (!director.hasBackend()) {
        viewOptions_.title = "My Game";
        director.startBackend(viewOptions_);
    }
    // Needs the director's frame size, so it follows the backend start; screens made later lay
    // themselves out by the design size.
    ScreenResolution::getInstance()->setupScreenResolution();
    engine::files().addSearchPath("fonts");
    director.setFrameInterval(1.0f / 60.0f);
    KeyHelpCard::install();
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    auto splash = SplashScene::createScene();

    Setting* setting = Setting::getInstance();
    const std::string running = PelvonUtility::getAppVersion();
    if (setting->appVersion() != running) setting->setAppVersion(running);

    director.runScene(splash);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    // The game goes first, so that whatever it stores or queues is covered by the flush and the
    // wait below.
    if (GameLayerHooks* game = runningGameLayer()) game->saveGameData();
    engine::store().flush();
    // The system may kill a process in the background without a word: what the frames queued
    // for the disk is written before this returns.
    engine::finishWrites();
    // A save point: whatever could not be written before (a full disk) is tried again.
    engine::saveStatus().retryFailed();
    PelvonUtility::appEnterBackground();
    Utility::setupLocalNotifications();
    engine::director().stopLoop();
}

void GameApplication::applicationWillEnterForeground() {
    if (GameLayerHooks* game = runningGameLayer()) game->backFromBackground();
    PelvonUtility::appEnterForeground();
    Utility::cancelLocalNotifications();
    engine::director().startLoop();
}
