// An example screen written the way game screens are: a layer that builds itself from atlas
// frames, a label and a button, animates with actions, and reacts to a touch and the back key.
// The test drives it through the headless director like a player would.
#include "engine/actions.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/widgets.h"
#include "scene_support.h"

using namespace engine;
namespace a = engine::actions;

namespace {

class DemoLayer : public Layer {
public:
    int plays = 0;
    bool leaving = false;
    std::shared_ptr<Sprite> badge;
    std::shared_ptr<Label> score;
    std::shared_ptr<Button> play;

    void build() {
        Size v = director().designSize();
        badge = Sprite::fromFrame("badge.png");
        badge->setPosition(v.width / 2, v.height + 100);  // off the top edge
        addChild(badge, 1);
        score = Label::make(scene_test::kFont, 34, "0");
        score->setTextColor({50, 36, 18, 255});
        score->setPosition(v.width / 2, v.height * 0.6f);
        addChild(score);
        play = Button::make("play.png", "play_down.png");
        play->setPosition(v.width / 2, v.height * 0.3f);
        play->setOnClick([this](Widget&) { onPlay(); });
        addChild(play);

        auto keys = std::make_shared<KeyListener>();
        keys->onReleased = [this](int code) {
            if (code == keys::kBack) leaving = true;
            return code == keys::kBack;
        };
        addKeyListener(keys);
    }

    void onPlay() {
        ++plays;
        score->setString(std::to_string(plays * 100));
        Size v = director().designSize();
        badge->stopAllActions();
        badge->setOpacity(255);
        badge->runAction(a::sequence({a::backOut(a::moveTo(0.5f, {v.width / 2, v.height / 2})),
                                      a::delay(1.0f), a::fadeOut(0.5f)}));
    }
};

class ExampleSceneTest : public scene_test::SceneTest {};

TEST_F(ExampleSceneTest, APlayerTapsPlayWatchesTheBadgeAndPressesBack) {
    director().setContentScaleFactor(2);
    scene_test::writeSolidPng(tmp / "atlas.png", 128, 64, {255, 255, 255, 255});
    scene_test::writeText(tmp / "atlas.plist",
                          scene_test::atlasPlist("atlas.png", {{"badge.png", 0, 0, 64, 64},
                                                               {"play.png", 64, 0, 64, 32},
                                                               {"play_down.png", 64, 32, 64, 32}}));
    ASSERT_TRUE(spriteFrames().loadAtlas("atlas.plist"));

    auto scene = std::make_shared<Scene>();
    auto layer = std::make_shared<DemoLayer>();
    layer->build();
    scene->addChild(layer);
    director().runScene(scene);
    Size v = director().designSize();

    Vec2 button = layer->play->convertToWorldSpace(
        {layer->play->contentSize().width / 2, layer->play->contentSize().height / 2});
    EXPECT_EQ(layer->play->contentSize(), (Size{32, 16}));
    float narrow = layer->score->contentSize().width;
    director().injectTap(button);
    EXPECT_EQ(layer->plays, 1);
    EXPECT_EQ(layer->score->string(), "100");
    EXPECT_GT(layer->score->contentSize().width, narrow);

    frames(30);  // the badge has landed in the middle
    EXPECT_NEAR(layer->badge->position().y, v.height / 2, 1e-2);
    EXPECT_EQ(layer->badge->opacity(), 255);
    frames(90);  // a second later it has faded away
    EXPECT_EQ(layer->badge->opacity(), 0);
    EXPECT_FALSE(layer->badge->hasRunningActions());

    director().injectKeyReleased(keys::kBack);
    EXPECT_TRUE(layer->leaving);
}

}  // namespace
