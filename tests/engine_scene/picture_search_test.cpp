// Finding a shown picture: what the player can see and press, and nothing else.
#include "engine/picture_search.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/widgets.h"
#include "scene_support.h"

using namespace engine;
using scene_test::writeSolidPng;

namespace {

// Looks up pictures by file name among the sprites of the running scene and compares the answer, a
// position in design units, with where the sprite was put. Each test starts with three small
// pictures on disk and an empty scene already running, since a sprite outside the running scene is
// never found.
class PictureSearchTest : public scene_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        writeSolidPng(tmp / "a.png", 40, 40, {200, 0, 0, 255});
        writeSolidPng(tmp / "b.png", 40, 40, {0, 200, 0, 255});
        writeSolidPng(tmp / "down.png", 40, 40, {0, 0, 200, 255});
        scene = std::make_shared<Scene>();
        director().runScene(scene);
    }
    // With no parent given, the sprite goes straight under the running scene. The returned pointer
    // shares ownership, so a test can still use the sprite after taking it off its parent.
    std::shared_ptr<Sprite> addSprite(const std::string& file, Vec2 at, int z = 0,
                                      Node* parent = nullptr) {
        auto s = Sprite::fromFile(file);
        s->setPosition(at.x, at.y);
        (parent ? parent : scene.get())->addChild(s, z);
        return s;
    }
    std::shared_ptr<Scene> scene;
};

TEST_F(PictureSearchTest, FindsOnlyWhatShows) {
    auto layer = std::make_shared<Node>();
    scene->addChild(layer);
    auto s = addSprite("a.png", {100, 200}, 0, layer.get());
    EXPECT_EQ(findShownPicture("a.png"), (Vec2{100, 200}));
    EXPECT_FALSE(findShownPicture("b.png"));

    // Each show must undo its hide completely, because the cases share one layer and one sprite,
    // and the next case starts from what the last one left.
    struct Case {
        const char* what;
        std::function<void()> hide, show;
    };
    // At x = -50 the 40 unit wide sprite spans -70 to -30, wholly past the left edge. The removed
    // sprite stays alive through s until it is added back.
    const Case cases[] = {
        {"hidden parent", [&] { layer->setVisible(false); }, [&] { layer->setVisible(true); }},
        {"transparent", [&] { s->setOpacity(0); }, [&] { s->setOpacity(255); }},
        {"off screen", [&] { s->setPosition(-50, 200); }, [&] { s->setPosition(100, 200); }},
        {"removed", [&] { s->removeFromParent(); }, [&] { layer->addChild(s); }},
        {"another picture", [&] { s->setFile("b.png"); }, [&] { s->setFile("a.png"); }},
    };
    for (const Case& c : cases) {
        c.hide();
        EXPECT_FALSE(findShownPicture("a.png")) << c.what;
        c.show();
        EXPECT_EQ(findShownPicture("a.png"), (Vec2{100, 200})) << c.what;
    }
    // The last case lent the sprite b.png and then gave a.png back, so the borrowed name must no
    // longer match.
    EXPECT_EQ(findShownPicture("b.png"), std::nullopt);

    // Another scene's sprites do not show.
    auto other = std::make_shared<Scene>();
    director().replaceScene(other);
    // A step runs before the search, so the check does not depend on whether the replacement takes
    // effect at once.
    frames(1);
    EXPECT_FALSE(findShownPicture("a.png"));
}

TEST_F(PictureSearchTest, TheTopmostOfSeveralWinsAndButtonsShowTheirPicture) {
    // The higher z goes in first, so a search that simply took the latest sprite added would
    // answer (300, 300) and fail.
    addSprite("a.png", {100, 100}, 2);
    addSprite("a.png", {300, 300}, 1);
    EXPECT_EQ(findShownPicture("a.png"), (Vec2{100, 100}));
    addSprite("a.png", {500, 500}, 3);
    EXPECT_EQ(findShownPicture("a.png"), (Vec2{500, 500}));

    auto b = Button::make("b.png", "down.png", "", PictureSource::File);
    b->setPosition(200, 600);
    scene->addChild(b);
    EXPECT_EQ(findShownPicture("b.png"), (Vec2{200, 600}));
    EXPECT_FALSE(findShownPicture("down.png"));
    // No frame is stepped between the touch and the search, so the pressed picture has to replace
    // the normal one at once.
    director().injectTouchBegan({200, 600});
    EXPECT_EQ(findShownPicture("down.png"), (Vec2{200, 600}));
    EXPECT_FALSE(findShownPicture("b.png"));
    director().injectTouchEnded({200, 600});
    EXPECT_EQ(findShownPicture("b.png"), (Vec2{200, 600}));
}

}  // namespace
