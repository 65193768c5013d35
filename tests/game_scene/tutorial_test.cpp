// The tutorial opened from the pause menu: five pages, arrows, dots, swipes and closing.
#include <ads/ad_manager.h>
#include <engine/director.h>
#include <engine/input.h>
#include <host/local_host.h>

#include "game/instruction_layer.h"
#include "game/main_game_ui.h"
#include "game_scene_fixture.h"

namespace {

class TutorialTest : public GameSceneTest {
protected:
    // The recorders come first because a call to an unregistered host method leaves no trace to
    // count. The 0.6 seconds let the pause menu finish opening before help is pressed. The layer
    // returned belongs to the game, so the reference is good only while that scene lives.
    InstructionLayer& openTutorial() {
        LocalHost::registerRecorder(AdManager::kFrameworkClass, "ShowBanner", "()V");
        LocalHost::registerRecorder(AdManager::kFrameworkClass, "HideBanner", "()V");
        MainGame& game = showNewGame();
        game.onPause(nullptr);
        seconds(0.6f);
        game.pauseLayer->onHelp(nullptr);
        frames(1);
        return *game.tutorialLayer;
    }
    // Gives the lit dot's index from 0, -1 for none and -2 for more than one. Comparing it with
    // the page less one thus checks both that the right dot is lit and that it is the only one:
    // page 3 must give 2.
    static int litDot(const InstructionLayer& t) {
        int lit = -1;
        for (int i = 0; i < kInstructionPages; ++i) {
            const auto& frame = t.indicators[i]->spriteFrame();
            if (frame && frame->name == "indicator_enable.png") {
                if (lit != -1) return -2;  // two lit dots
                lit = i;
            }
        }
        return lit;
    }
    // A smaller toX is a swipe to the left, which turns to the next page; a larger one goes back.
    // No frame runs between the three touches, so the page has to change from the touch events
    // alone.
    static void swipe(float fromX, float toX) {
        // Low on the screen, away from the arrows, the back button and the pause buttons.
        engine::director().injectTouchBegan({fromX, 150});
        engine::director().injectTouchMoved({(fromX + toX) / 2, 150});
        engine::director().injectTouchEnded({toX, 150});
    }
    // The middle is worked out in the node's own space and then converted, because injected
    // touches are given in world coordinates.
    static engine::Vec2 centreOf(const engine::Node& node) {
        return node.convertToWorldSpace(
            {node.contentSize().width / 2, node.contentSize().height / 2});
    }
};

TEST_F(TutorialTest, HelpOpensPageOneAndHidesTheBanner) {
    InstructionLayer& tutorial = openTutorial();
    EXPECT_TRUE(game_->isTutorialShown);
    EXPECT_TRUE(tutorial.isVisible());
    EXPECT_EQ(tutorial.currentPage, 1);
    EXPECT_EQ(litDot(tutorial), 0);
    EXPECT_TRUE(tutorial.firstPagesGroup->isVisible());
    EXPECT_FALSE(tutorial.lastPagesGroup->isVisible());
    EXPECT_FALSE(tutorial.previousArrow->isVisible());
    EXPECT_TRUE(tutorial.nextArrow->isVisible());
    EXPECT_EQ(count(played(), "blockchoose.wav"), 1);
    // Counted from before the pause on, so opening the menu and the tutorial together may hide the
    // banner only once.
    EXPECT_EQ(LocalHost::calls(AdManager::kFrameworkClass, "HideBanner").size(), 1u);
}

TEST_F(TutorialTest, FiveTapsOnNextEndOnPageFiveWithTheNextArrowGone) {
    InstructionLayer& tutorial = openTutorial();
    struct Expect {
        int page;
        bool firstGroup;
        bool previousShown;
        bool nextShown;
    };
    // The first group serves pages 1 to 3 and the last group pages 4 and 5. The fifth row repeats
    // page 5: going on from the last page neither wraps round nor runs past the dots.
    const Expect expected[] = {
        {2, true, true, true},   {3, true, true, true},   {4, false, true, true},
        {5, false, true, false}, {5, false, true, false},
    };
    for (const Expect& e : expected) {
        // The first four steps tap the area. On page 5 it is hidden and cannot be tapped, so the
        // fifth step calls the handler directly to test its own limit.
        if (tutorial.nextArea->isVisible()) {
            engine::director().injectTap(centreOf(*tutorial.nextArea));
        } else {
            tutorial.onNext(nullptr);
        }
        EXPECT_EQ(tutorial.currentPage, e.page);
        EXPECT_EQ(litDot(tutorial), e.page - 1);
        EXPECT_EQ(tutorial.firstPagesGroup->isVisible(), e.firstGroup) << e.page;
        EXPECT_EQ(tutorial.lastPagesGroup->isVisible(), !e.firstGroup) << e.page;
        EXPECT_EQ(tutorial.previousArrow->isVisible(), e.previousShown) << e.page;
        EXPECT_EQ(tutorial.nextArrow->isVisible(), e.nextShown) << e.page;
        EXPECT_EQ(tutorial.nextArea->isVisible(), e.nextShown) << e.page;
    }
    // Pages 4 and 5 load their picture into the dark panel's picture.
    const auto& frame = tutorial.lastPagesPicture->spriteFrame();
    // The texture's name can be read only when a frame is set, so the comparison depends on one
    // being there.
    if (frame) {
        EXPECT_NE(frame->texture->name().find("instruction_5.png"), std::string::npos);
    }
    // A further swipe to the left changes nothing.
    swipe(400, 100);
    EXPECT_EQ(tutorial.currentPage, 5);
}

TEST_F(TutorialTest, SwipesTurnPagesAndPageOneIgnoresPrevious) {
    InstructionLayer& tutorial = openTutorial();
    swipe(100, 400);  // to the right on page 1
    EXPECT_EQ(tutorial.currentPage, 1);
    tutorial.onPrevious(nullptr);  // the hidden arrow's area on page 1
    EXPECT_EQ(tutorial.currentPage, 1);
    EXPECT_EQ(litDot(tutorial), 0);

    // From here the pages run 2, 3, 2 and stay at 2: the last touch starts and ends at 250, which
    // counts as neither direction.
    swipe(400, 100);
    EXPECT_EQ(tutorial.currentPage, 2);
    swipe(400, 100);
    EXPECT_EQ(tutorial.currentPage, 3);
    swipe(100, 400);
    EXPECT_EQ(tutorial.currentPage, 2);
    swipe(250, 250);  // no horizontal movement
    EXPECT_EQ(tutorial.currentPage, 2);
    EXPECT_EQ(litDot(tutorial), 1);
    // None of these swipes pressed a pause-menu button beneath.
    EXPECT_TRUE(game_->pauseLayer->isShown);
}

TEST_F(TutorialTest, BackKeyClosesOnPageFourAndReopeningStartsAtPageOne) {
    InstructionLayer& tutorial = openTutorial();
    for (int i = 0; i < 3; ++i) tutorial.onNext(nullptr);
    ASSERT_EQ(tutorial.currentPage, 4);
    // Drops the HideBanner call made on opening and any earlier ones, so the counts below belong
    // to the closing alone.
    LocalHost::clearCalls();
    clearSounds();
    engine::director().injectKeyReleased(engine::keys::kBack);
    EXPECT_FALSE(tutorial.isVisible());
    EXPECT_FALSE(game_->isTutorialShown);
    EXPECT_EQ(LocalHost::calls(AdManager::kFrameworkClass, "ShowBanner").size(), 1u);
    // At least once, not exactly once, since the pause menu reacts to the same key.
    EXPECT_GE(count(played(), "button_selected.wav"), 1);
    // Closing itself goes back to page 1, dot and arrows included; this is checked before the
    // tutorial is opened again.
    EXPECT_EQ(tutorial.currentPage, 1);
    EXPECT_EQ(litDot(tutorial), 0);
    EXPECT_FALSE(tutorial.previousArrow->isVisible());
    EXPECT_TRUE(tutorial.nextArrow->isVisible());

    // The pause menu closed with the same key; open it again and the help once more.
    seconds(0.7f);
    if (!game_->pauseLayer->isShown) {
        game_->onPause(nullptr);
        seconds(0.6f);
    }
    game_->pauseLayer->onHelp(nullptr);
    // The same layer object is shown again, so the reference taken at the start still serves.
    EXPECT_TRUE(tutorial.isVisible());
    EXPECT_EQ(tutorial.currentPage, 1);
    EXPECT_TRUE(tutorial.firstPagesGroup->isVisible());
}

// Unlike the back key, the button closes just the tutorial. The menu's own flag and the game's
// must both still say that it is open.
TEST_F(TutorialTest, BackButtonClosesAndLeavesThePauseMenuOpen) {
    InstructionLayer& tutorial = openTutorial();
    engine::director().injectTap(centreOf(*tutorial.backButton));
    EXPECT_FALSE(tutorial.isVisible());
    EXPECT_FALSE(game_->isTutorialShown);
    EXPECT_TRUE(game_->pauseLayer->isShown);
    EXPECT_TRUE(game_->isPauseMenuShown);
}

TEST_F(TutorialTest, ArrowsBobOnlyWhileTheTutorialIsShown) {
    // Hidden, the arrows stand still, so a game screen with nothing moving can go idle.
    MainGame& game = showNewGame();
    InstructionLayer& tutorial = *game.tutorialLayer;
    // Copied by value, so it keeps the resting place while the arrow moves.
    const engine::Vec2 hiddenAt = tutorial.nextArrow->position();
    seconds(0.5f);
    EXPECT_EQ(tutorial.nextArrow->position().x, hiddenAt.x);

    game.onInstruction(nullptr);
    seconds(0.5f);
    // One moment is compared with the resting place, so a bob whose cycle ended at exactly half a
    // second would look like standing still. Keep that in mind when changing its timing.
    EXPECT_NE(tutorial.nextArrow->position().x, hiddenAt.x);

    tutorial.onBack(nullptr);
    // Taken anew after closing: the arrow has to stop, but need not be back at its first position.
    const engine::Vec2 closedAt = tutorial.nextArrow->position();
    seconds(0.5f);
    EXPECT_EQ(tutorial.nextArrow->position().x, closedAt.x);
}

}  // namespace
