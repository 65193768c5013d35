// The loading overlay: one at a time on a scene, fading in, and blocking touches below.
#include "app/banner_border_layer.h"
#include "app/loading_static_scene.h"
#include "app_screens_fixture.h"
#include "engine/widgets.h"

namespace app_test {
namespace {

class LoadingOverlayTest : public AppScreenTest {
protected:
    void SetUp() override {
        AppScreenTest::SetUp();
        scene = std::make_shared<engine::Scene>();
        // With its middle at (320, 300) and a size of 200 x 200, the button covers 220 to 420
        // across and 200 to 400 up, so the taps at (320, 300) hit its centre.
        button = std::make_shared<engine::TouchPanel>(engine::Size{200, 200});
        button->setAnchorPoint({0.5f, 0.5f});
        button->setPosition(320, 300);
        button->setTouchEnabled(true);
        button->setOnClick([this](engine::Widget&) { ++clicks; });
        scene->addChild(button);
        engine::director().runScene(scene);
    }
    // Looks at the direct children of the scene alone, so an overlay inside a nested layer is not
    // counted.
    std::size_t overlays() const {
        std::size_t n = 0;
        for (const auto& child : scene->children())
            n += std::dynamic_pointer_cast<LoadingStaticScene>(child) ? 1 : 0;
        return n;
    }

    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<engine::TouchPanel> button;
    int clicks = 0;
};

TEST_F(LoadingOverlayTest, FadesInAndPopsTheTitleUp) {
    // Called without a node, the overlay goes onto the running scene.
    auto overlay = LoadingStaticScene::showLoadingScene();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->parent(), scene.get());
    EXPECT_EQ(overlay->background()->opacity(), 0);
    std::size_t strips = 0;
    for (const auto& child : overlay->children())
        strips +=
            std::dynamic_pointer_cast<BannerBorderLayer>(child) && child->localZOrder() == 2000;
    EXPECT_EQ(strips, 1u) << "the banner strip sits above the overlay's picture";
    EXPECT_FLOAT_EQ(overlay->title()->scale(), 0);
    seconds(0.2f);
    EXPECT_GT(overlay->background()->opacity(), 0);
    EXPECT_FLOAT_EQ(overlay->title()->scale(), 0) << "the title waits 0.2 s";
    // This makes 0.7 s in total (12 frames, then 30), by which time both the fade and the title's
    // growth to 0.7 must be over.
    seconds(0.5f);
    EXPECT_EQ(overlay->background()->opacity(), 255);
    EXPECT_NEAR(overlay->title()->scale(), 0.7, 1e-3);
}

TEST_F(LoadingOverlayTest, ShowingItTwiceLeavesOneOverlay) {
    auto first = LoadingStaticScene::showLoadingScene();
    // Naming the scene reaches the same node as the call without an argument, so the first overlay
    // is replaced. `first` keeps the removed object alive, which allows its parent to be read.
    auto second = LoadingStaticScene::showLoadingScene(scene.get());
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(overlays(), 1u);
    EXPECT_EQ(second->parent(), scene.get());
}

TEST_F(LoadingOverlayTest, AnOverlayOnAnotherNodeIsLeftAlone) {
    auto other = std::make_shared<engine::Layer>();
    scene->addChild(other);
    auto first = LoadingStaticScene::showLoadingScene(other.get());
    // Replacement goes by parent: the overlay on `other` stays, and overlays() gives 1 because it
    // sees just the one on the scene.
    LoadingStaticScene::showLoadingScene(scene.get());
    EXPECT_EQ(first->parent(), other.get());
    EXPECT_EQ(overlays(), 1u);
}

TEST_F(LoadingOverlayTest, TouchesDoNotReachTheScreenBelow) {
    // This tap proves that the position hits the button; without it, an unchanged count later
    // could simply mean a miss.
    engine::director().injectTap({320, 300});
    ASSERT_EQ(clicks, 1) << "the button works without the overlay";
    LoadingStaticScene::showLoadingScene();
    frames(1);
    engine::director().injectTap({320, 300});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace app_test
