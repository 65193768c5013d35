// Screens that live above app/ (the game scene, the statistics screen) and the game layer's
// lifecycle hooks. The menu, the splash and the application frame reach them through these,
// which the game and statistics folders fill in when the program starts (registerGameScreens(),
// registerStatsScreens()). Every entry is required: the application's start-up refuses to run,
// naming the missing ones, rather than fail on the first tap that needs one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

struct Screens {
    using SceneFactory = std::function<std::shared_ptr<engine::Scene>()>;

    SceneFactory newGame;               // MainGame::createScene()
    SceneFactory resumedGame;           // MainGame::createScene2()
    SceneFactory statistics;            // the statistics screen, pushed over the menu
    std::function<void()> loadHistory;  // StatsHelper: read the score history once

    // Names of the entries that are not filled in, in declaration order; empty when complete.
    std::vector<std::string> missing() const;

    static Screens& get();
};

// The game scene's layer (tag 101 in its scene) as the application frame sees it.
class GameLayerHooks {
public:
    static constexpr int kTag = 101;
    virtual ~GameLayerHooks() = default;
    virtual void saveGameData() = 0;
    virtual void backFromBackground() = 0;
};

// The game layer of the running scene, or nullptr when no game is on screen. The one finder:
// runningMainGame() (game/running_game.h) gives the same layer as the game's own class.
GameLayerHooks* runningGameLayer();
