/*
 * Owns the process's one GameApplication: gameApplication() returns null until
 * startGameApplication() has run, and starting again destroys the earlier object, leaving
 * references to it invalid.
 */
#include <memory>

#include "app/game_application.h"
#include "engine/log.h"

namespace {
std::unique_ptr<GameApplication>& owner() {
    static std::unique_ptr<GameApplication> app;  // destroyed at process exit
    return app;
}
}  // namespace

GameApplication& startGameApplication(engine::BackendOptions viewOptions) {
    engine::logLine("main: starting the native library");
    owner() = std::make_unique<GameApplication>(std::move(viewOptions));
    return *owner();
}

GameApplication* gameApplication() {
    return owner().get();
}
