#include "scene_overlay.h"

#include <engine/director.h>

namespace desktop {

void SceneOverlay::show() {
    auto scene = engine::director().runningScene();
    if (!scene) return;
    if (node_ && scene_.lock() == scene && node_->parent() == scene.get()) return;
    // Built again for every new scene: the old scene's clean-up took its listeners.
    hide();
    node_ = build_();
    if (!node_) return;
    scene->addChild(node_, z_);
    scene_ = scene;
}

void SceneOverlay::hide() {
    // Only through a scene still alive: a destroyed scene leaves its children's parent dangling.
    auto scene = scene_.lock();
    if (node_ && scene && node_->parent() == scene.get()) node_->removeFromParent(true);
    node_.reset();
    scene_.reset();
}

}  // namespace desktop
