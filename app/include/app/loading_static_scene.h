// The loading overlay: the game background fading in and the title popping up over the running
// scene while the game scene is built; it swallows every touch. Main thread only.
#pragma once

#include <memory>

#include "engine/scene.h"
#include "engine/sprite.h"

class LoadingStaticScene : public engine::Layer {
public:
    // A new overlay on the running scene / on `node`, replacing an earlier one still there.
    // Returns the overlay (nullptr without a running scene).
    static std::shared_ptr<LoadingStaticScene> showLoadingScene();
    static std::shared_ptr<LoadingStaticScene> showLoadingScene(engine::Node* node);

    LoadingStaticScene();
    const std::shared_ptr<engine::Sprite>& background() const { return background_; }
    const std::shared_ptr<engine::Sprite>& title() const { return title_; }

private:
    std::shared_ptr<engine::Sprite> background_;
    std::shared_ptr<engine::Sprite> title_;
};
