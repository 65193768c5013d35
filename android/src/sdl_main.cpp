// SDL's Android activity loads this library after SDL's own and calls SDL_main on its game
// thread, which from then on is the engine's main thread. The start-up is the desktop
// program's (startGame); around it only what a phone has: the window SDL gives (the whole
// screen), the data folder in the app's internal storage, the resources as relative names that
// SDL_RWops reads from the APK's assets. JNI_OnLoad has already installed the JNI host.
#include <SDL.h>

#include <app/game_application.h>
#include <engine/app_events.h>
#include <engine/director.h>
#include <engine/disk_writer.h>
#include <engine/events.h>
#include <engine/files.h>
#include <engine/log.h>
#include <game/start_game.h>

namespace {

engine::BackendOptions phoneView() {
    engine::BackendOptions view;
    view.mode = engine::BackendMode::Window;
    view.title = kWindowTitle;
    view.realAudio = true;
    view.surface = gameSurfaceFormat();
    SDL_DisplayMode screen;
    if (SDL_Init(SDL_INIT_VIDEO) == 0 && SDL_GetDesktopDisplayMode(0, &screen) == 0)
        view.frameSize = {static_cast<float>(screen.w), static_cast<float>(screen.h)};
    view.fullscreen = true;
    return view;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int SDL_main(int, char**) {
#ifdef __ANDROID__
    engine::FileUtils& files = engine::files();
    if (const char* internal = SDL_AndroidGetInternalStoragePath()) files.setWritableDir(internal);
    files.setResourceRoot("");
#endif
    engine::Director& director = engine::director();
    const engine::BackendOptions view = phoneView();
    director.startBackend(view);
    GameApplication* app = startGame(view);
    if (!app) {
        engine::logLine("main: the game could not start");
        director.shutdown();
        return 1;
    }
    bool background = false;
    auto leave = [&](const engine::CustomEvent&) {
        if (background) return;
        background = true;
        app->applicationDidEnterBackground();
    };
    auto back = [&](const engine::CustomEvent&) {
        if (!background) return;
        background = false;
        app->applicationWillEnterForeground();
    };
    engine::EventDispatcher& events = engine::eventDispatcher();
    const engine::EventDispatcher::ListenerId listeners[] = {
        events.addCustomListener(engine::app_events::kBackground, leave),
        events.addCustomListener(engine::app_events::kTerminating, leave),
        events.addCustomListener(engine::app_events::kForeground, back),
    };
    director.run();
    leave({});  // the way out saves a running game
    for (const auto id : listeners) events.removeListener(id);
    director.shutdown();
    engine::finishWrites();
    return 0;
}
