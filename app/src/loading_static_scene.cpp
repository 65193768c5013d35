/*
 * Covers a node with a picture and an animated title, and blocks touches while the game is being
 * built. The node owns the overlay; a new call on the same node first removes the last one shown
 * there, so the two do not stack. The constructor starts the title's animation, and
 * showLoadingScene() starts the background's fade once the overlay is attached.
 */
#include "app/loading_static_scene.h"

#include <algorithm>

#include "app/my_helper.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/widgets.h"

namespace {

constexpr const char* kBackground = "img4x/bg/bg_maingame.jpg";

// Only a weak hold: an overlay destroyed with its scene is never touched again.
std::weak_ptr<LoadingStaticScene>& lastOverlay() {
    static std::weak_ptr<LoadingStaticScene> overlay;
    return overlay;
}

}  // namespace

// Returns null when no scene is running.
std::shared_ptr<LoadingStaticScene> LoadingStaticScene::showLoadingScene() {
    auto scene = engine::director().runningScene();
    if (!scene) return nullptr;
    return showLoadingScene(scene.get());
}

std::shared_ptr<LoadingStaticScene> LoadingStaticScene::showLoadingScene(engine::Node* node) {
    if (!node) return nullptr;
    if (auto old = lastOverlay().lock(); old && old->parent() == node) {
        node->removeChild(old, true);
    }
    auto overlay = std::make_shared<LoadingStaticScene>();
    lastOverlay() = overlay;
    node->addChild(overlay);
    overlay->background_->runAction(engine::actions::fadeTo(0.5f, 255));
    return overlay;
}

LoadingStaticScene::LoadingStaticScene() {
    const engine::Size window = engine::director().designSize();
    const engine::Vec2 centre{window.width / 2, window.height / 2};

    // Keeps every touch from reaching the screen below while the game is being built.
    auto blocker = std::make_shared<engine::TouchPanel>(window);
    blocker->setAnchorPoint({0, 0});
    blocker->setPosition(0, 0);
    blocker->setTouchEnabled(true);
    addChild(blocker);

    background_ = engine::Sprite::fromFile(kBackground);
    const engine::Size size = background_->contentSize();
    // The larger ratio fills the window and lets the excess hang over the edges: a picture of 800
    // x 1000 in a window of 640 x 1136 has ratios 0.8 and 1.136, so it is drawn 908.8 x 1136. An
    // empty picture would divide by zero.
    if (size.width > 0 && size.height > 0) {
        background_->setScale(std::max(window.width / size.width, window.height / size.height));
    }
    background_->setPosition(centre);
    background_->setOpacity(0);
    addChild(background_);

    title_ = MyHelper::getSFN("title.png");
    title_->setPosition(centre);
    // Invisible at first; after 0.2 s it grows for 0.5 s, overshoots and settles at 0.7.
    title_->setScale(0);
    title_->runAction(engine::actions::sequence({
        engine::actions::delay(0.2f),
        engine::actions::backOut(engine::actions::scaleTo(0.5f, 0.7f)),
    }));
    addChild(title_);

    MyHelper::addBannerBorder(this);
}
