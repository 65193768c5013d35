// Where the game screen, the pause menu and the tutorial put their parts: positions, anchors,
// scales and z-orders, worked out from the visible size and the pictures' sizes.
#include <string>
#include <vector>

#include <engine/director.h>

#include "game/instruction_layer.h"
#include "game/main_game_ui.h"
#include "game_scene_fixture.h"

namespace {

using LayoutTest = GameSceneTest;

struct Placement {
    std::string name;
    const engine::Node* node;
    engine::Vec2 position;
    engine::Vec2 anchor;
    float scale;
    int z;
};

void expectPlaced(const std::vector<Placement>& expected) {
    for (const Placement& p : expected) {
        ASSERT_NE(p.node, nullptr) << p.name;
        EXPECT_NEAR(p.node->position().x, p.position.x, 0.01) << p.name;
        EXPECT_NEAR(p.node->position().y, p.position.y, 0.01) << p.name;
        EXPECT_FLOAT_EQ(p.node->anchorPoint().x, p.anchor.x) << p.name;
        EXPECT_FLOAT_EQ(p.node->anchorPoint().y, p.anchor.y) << p.name;
        EXPECT_FLOAT_EQ(p.node->scale(), p.scale) << p.name;
        EXPECT_EQ(p.node->localZOrder(), p.z) << p.name;
    }
}

const engine::Node* childAtZ(const engine::Node& parent, int z) {
    for (const auto& child : parent.children()) {
        if (child->localZOrder() == z) return child.get();
    }
    return nullptr;
}

constexpr engine::Vec2 kCentre{0.5f, 0.5f};
constexpr engine::Vec2 kLowerLeft{0, 0};

TEST_F(LayoutTest, GameScreenPartsSitWhereTheBoardAndTrayNeedThem) {
    MainGame& game = showNewGame();
    seconds(0.5f);  // the dealt pieces have slid in
    const float w = engine::director().designSize().width;
    const float h = engine::director().designSize().height;
    const PointF origin{w / 2 - 285.5f, h / 2 - 216};
    const float slotY = h / 2 - 330;
    const float slotWidth = game.childByTag(kTagMiniBlockBackground0)->contentSize().width;
    const float boardHeight = game.scoreBoard->contentSize().height;

    std::vector<Placement> expected = {
        {"no more moves", game.noMoreMovesImage.get(), {1.5f * w, 0.5f * h}, kCentre, 1, 1000},
        {"game menu", game.gameMenu.get(), {0, 0}, game.gameMenu->anchorPoint(), 1, 1},
        {"sound toggle",
         game.soundToggle.get(),
         {w / 2 - 200 - slotWidth / 2 + game.soundToggle->contentSize().width / 2, h - 80},
         kCentre,
         1,
         0},
        {"pause button",
         game.pauseButton.get(),
         {w / 2 + 200 + slotWidth / 2 - game.pauseButton->contentSize().width / 2, h - 80},
         kCentre,
         1,
         0},
        {"pause menu", game.pauseLayer.get(), {0, 0}, game.pauseLayer->anchorPoint(), 1, 1000},
        {"tutorial", game.tutorialLayer.get(), {0, 0}, game.tutorialLayer->anchorPoint(), 1, 2000},
        {"score board", game.scoreBoard.get(), {w / 2, h - boardHeight / 2}, kCentre, 1, 0},
        {"best score", game.bestScoreLabel.get(), {229, 115}, kCentre, 1, 2},
        {"current score", game.currentScoreLabel.get(), {229, 63}, kCentre, 1, 0},
        {"board picture", game.boardPicture.get(), {w / 2, origin.y - 10.5f}, {0.5f, 0}, 1, 0},
        {"cell (0, 0)", game.cellImages[0].get(), {origin.x, origin.y}, kLowerLeft, 1, 0},
        {"cell (7, 2)",
         game.cellImages[72].get(),
         {origin.x + 2 * 57.75f, origin.y + 7 * 57.75f},
         kLowerLeft,
         1,
         0},
    };
    for (int slot = 0; slot < kTraySlots; ++slot) {
        const float x = w / 2 + 200.0f * static_cast<float>(slot - 1);
        expected.push_back({"slot background " + std::to_string(slot),
                            game.childByTag(kTagMiniBlockBackground0 + slot).get(),
                            {x, slotY},
                            kCentre,
                            1,
                            0});
        const AnchorPoint a = game.rules.miniBlockAnchors[slot];
        expected.push_back({"tray piece " + std::to_string(slot),
                            game.miniBlockNodes[slot].get(),
                            {x - a.x * 144.375f, slotY - a.y * 144.375f},
                            kLowerLeft,
                            1,
                            2});
    }
    expectPlaced(expected);

    EXPECT_EQ(game.scoreBoard->parent(), &game);
    EXPECT_EQ(game.bestScoreLabel->parent(), game.scoreBoard.get());
    EXPECT_EQ(game.currentScoreLabel->parent(), game.scoreBoard.get());
    EXPECT_FALSE(game.tutorialLayer->isVisible());
    EXPECT_EQ(game.overlay->localZOrder(), 1000);
    EXPECT_EQ(game.overlay->opacity(), 0);
    for (const auto& node : game.miniBlockNodes) {
        EXPECT_FLOAT_EQ(node->contentSize().width, 150);
        EXPECT_FLOAT_EQ(node->contentSize().height, 150);
    }

    // The background covers the screen, keeping its proportions.
    const engine::Node* background = childAtZ(game, -1000);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->position(), (engine::Vec2{0, 0}));
    EXPECT_EQ(background->anchorPoint(), kLowerLeft);
    EXPECT_GE(background->contentSize().width * background->scale(), w - 0.01f);
    EXPECT_GE(background->contentSize().height * background->scale(), h - 0.01f);
}

TEST_F(LayoutTest, PauseButtonsWaitBelowTheScreenInTwoPairsAndHelp) {
    MainGame& game = showNewGame();
    const MainGameUI& menu = *game.pauseLayer;
    const float w = engine::director().designSize().width;
    const float hw = menu.homeButton->contentSize().width / 2;
    const engine::Vec2 bottomMiddle{0.5f, 0};
    const engine::Vec2 topMiddle{0.5f, 1};
    expectPlaced({
        {"home", menu.homeButton.get(), {w / 2 - hw - 5, -190}, bottomMiddle, 1, 0},
        {"rank", menu.rankButton.get(), {w / 2 + hw + 5, -190}, bottomMiddle, 0.8323f, 0},
        {"replay", menu.replayButton.get(), {w / 2 - hw - 5, -200}, topMiddle, 1, 0},
        {"resume", menu.resumeButton.get(), {w / 2 + hw + 5, -200}, topMiddle, 1, 0},
        {"help", menu.helpButton.get(), {w / 2, -340}, topMiddle, 1, 0},
    });
    EXPECT_EQ(menu.dimLayer->opacity(), 0);
    EXPECT_EQ(menu.menu->position(), (engine::Vec2{0, 0}));
}

TEST_F(LayoutTest, TutorialPagesArrowsDotsAndBackButton) {
    MainGame& game = showNewGame();
    const InstructionLayer& tutorial = *game.tutorialLayer;
    const float w = engine::director().designSize().width;
    const float h = engine::director().designSize().height;
    const engine::Size window = engine::director().designSize();
    ASSERT_TRUE(window.width != 1024 && window.height != 1024) << "phone layout expected";
    const float m = 0.05f * w;
    const engine::Size next = tutorial.nextArrow->contentSize();
    const engine::Size previous = tutorial.previousArrow->contentSize();
    const float nextX = w - next.width / 2 - m / 2;
    const float previousX = previous.width / 2 + m / 2;

    expectPlaced({
        {"first pages",
         tutorial.firstPagesGroup.get(),
         {0, 0},
         tutorial.firstPagesGroup->anchorPoint(),
         1,
         0},
        {"first picture",
         tutorial.firstPagesPicture.get(),
         {0.5f * w, 0.45f * h},
         kCentre,
         1.5625f,
         0},
        {"last picture", tutorial.lastPagesPicture.get(), {0.5f * w, 0.73f * h}, kCentre, 0.9f, 5},
        {"next area",
         tutorial.nextArea.get(),
         {nextX - next.width - m, 0.5f * h - next.height},
         kLowerLeft,
         1,
         0},
        {"previous area",
         tutorial.previousArea.get(),
         {previousX - previous.width, 0.5f * h - previous.height},
         kLowerLeft,
         1,
         0},
        {"back button", tutorial.backButton.get(), {60, 0.88f * h}, kCentre, 1, 0},
    });
    EXPECT_FLOAT_EQ(tutorial.nextArea->contentSize().width, 2 * m + 1.2f * next.width);
    EXPECT_FLOAT_EQ(tutorial.nextArea->contentSize().height, 2 * next.height);
    EXPECT_FLOAT_EQ(tutorial.nextArrow->scale(), 1.2f);
    // The arrows bob by m around their resting places.
    EXPECT_NEAR(tutorial.nextArrow->position().x, nextX - m / 2, m / 2 + 0.01f);
    EXPECT_NEAR(tutorial.previousArrow->position().x, previousX + m / 2, m / 2 + 0.01f);
    EXPECT_FLOAT_EQ(tutorial.nextArrow->position().y, 0.5f * h);

    // Five dots 1.2 dot widths apart, the middle one on the centre line.
    const float spacing = 1.2f * tutorial.indicators[0]->contentSize().width;
    for (int i = 0; i < kInstructionPages; ++i) {
        EXPECT_NEAR(tutorial.indicators[i]->position().x,
                    0.5f * w + spacing * static_cast<float>(i - 2), 0.01)
            << i;
        EXPECT_NEAR(tutorial.indicators[i]->position().y, 0.05f * h, 0.01) << i;
    }
}

}  // namespace
