#include "game/running_game.h"

#include <app/screens.h>
#include <engine/director.h>

#include "game/main_game.h"

MainGame* runningMainGame() {
    auto scene = engine::director().runningScene();
    if (!scene) return nullptr;
    return dynamic_cast<MainGame*>(scene->childByTag(GameLayerHooks::kTag).get());
}
