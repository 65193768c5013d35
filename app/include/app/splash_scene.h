// The first scene: the splash picture, then one start-up step per frame (services, sign-in,
// atlases, score history, sounds), then one second later the main menu or the resumed game.
// Main thread only.
#pragma once

#include <memory>

#include "engine/scene.h"

class SplashScene : public engine::Layer {
public:
    static std::shared_ptr<engine::Scene> createScene();

    SplashScene();
    // Adds the two atlases to the sprite-frame cache.
    void loadResourceIPAD();
    // Starts the one-second hand-over to the next scene.
    void switchedScene();

    int step() const { return step_; }

    static constexpr int kLastStep = 7;

private:
    void update(float dt);
    void addPicture();
    void startServices();
    void loadSounds();

    int step_ = 0;
};

// Stored by the saved game while an unfinished game waits.
inline constexpr const char* kSaveGameDataKey = "savegamedata";
