// A node of the program's own (banner, ad card, notice) kept on top of whichever scene is
// running: screens replace scenes freely, so the node is built again for each new scene.
#pragma once

#include <functional>
#include <memory>

#include <engine/scene.h>

namespace desktop {

class SceneOverlay {
public:
    using Builder = std::function<std::shared_ptr<engine::Node>()>;
    SceneOverlay(int zOrder, Builder build) : z_(zOrder), build_(std::move(build)) {}
    ~SceneOverlay() { hide(); }
    SceneOverlay(const SceneOverlay&) = delete;
    SceneOverlay& operator=(const SceneOverlay&) = delete;

    // Puts the node on the running scene (building it if the scene changed).
    void show();
    void hide();
    // Builds it again on the next show() (its content changed).
    void invalidate() { hide(); }
    engine::Node* node() const { return node_.get(); }

private:
    int z_;
    Builder build_;
    std::shared_ptr<engine::Node> node_;
    std::weak_ptr<engine::Scene> scene_;
};

}  // namespace desktop
