/*
 * Holds the scene factories in one shared object, names those left empty, and finds the running
 * game layer by its tag.
 */
#include "app/screens.h"

#include "engine/director.h"

std::vector<std::string> Screens::missing() const {
    std::vector<std::string> names;
    if (!newGame) names.emplace_back("newGame");
    if (!resumedGame) names.emplace_back("resumedGame");
    if (!statistics) names.emplace_back("statistics");
    if (!loadHistory) names.emplace_back("loadHistory");
    return names;
}

Screens& Screens::get() {
    static Screens screens;
    return screens;
}

GameLayerHooks* runningGameLayer() {
    auto scene = engine::director().runningScene();
    if (!scene) return nullptr;
    // Null when no child has the tag or when that child does not implement the hooks.
    return dynamic_cast<GameLayerHooks*>(scene->childByTag(GameLayerHooks::kTag).get());
}
