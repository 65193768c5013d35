// The application object: the start-up sequence that runs once the engine has launched, and the
// reactions to the application going to the background and coming back. The desktop program and
// the screen tests drive it on the process-wide director.
//
// Main thread only.
#pragma once

#include <memory>

#include "engine/director.h"

class GameApplication {
public:
    // What the drawing surface is asked to have.
    struct SurfaceAttributes {
        int red = 8, green = 8, blue = 8, alpha = 8;
        int depth = 24;
        int stencil = 8;
        bool multisampling = false;
    };

    // `viewOptions` are used only when the engine has no view yet at start-up (on the phone the
    // host has already made it; the desktop program makes its own window first).
    explicit GameApplication(engine::BackendOptions viewOptions = {});

    static SurfaceAttributes surfaceAttributes() { return {}; }

    // Resolution, search paths, frame interval, random seed, version check, then the splash.
    // False, with the reason in the log, when a screen above app/ is not registered (Screens).
    bool applicationDidFinishLaunching();
    // Saves a running game, tells the services, schedules the reminders, stops the loop.
    void applicationDidEnterBackground();
    // Repairs an interrupted game, tells the services, cancels the reminders, restarts the loop.
    void applicationWillEnterForeground();

private:
    engine::BackendOptions viewOptions_;
};

// The engine's start hook: logs under "main", makes a new application object and keeps it for
// the rest of the process, destroying one kept before.
GameApplication& startGameApplication(engine::BackendOptions viewOptions = {});
// The object kept by startGameApplication, or nullptr.
GameApplication* gameApplication();
