// What accompanies a move: bonus labels, the new-best badge and the sound toggle.
#include <ads/ad_manager.h>
#include <engine/director.h>
#include <engine/label.h>
#include <facades/setting.h>
#include <host/local_host.h>

#include "game_scene_fixture.h"
#include "score/score.h"

namespace {

using EffectsTest = GameSceneTest;

std::vector<engine::Label*> bonusLabels(MainGame& game) {
    std::vector<engine::Label*> labels;
    for (const auto& child : game.children()) {
        auto* label = dynamic_cast<engine::Label*>(child.get());
        if (label && label->string() == "+100") labels.push_back(label);
    }
    return labels;
}

TEST_F(EffectsTest, TwoBonusesInOneMoveStartTheirLabelsAt0_75And2Seconds) {
    MainGame& game = showNewGame();
    // Five full rows but for one cell each; a vertical bar of five fills them all, clearing
    // five lines and with them the whole board.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < kBoardSize; ++c) game.rules.cell(r, c).value = c == 0 ? 0 : 1;
    putPiece(game, 0, 8);
    frames(1);
    const int before = Score::getInstance()->getCurrentScore();
    dragTo(game, 0, 0, 0);
    clearSounds();

    auto labels = bonusLabels(game);
    ASSERT_EQ(labels.size(), 2u);
    const float h = engine::director().designSize().height;
    frames(44);  // just under 0.75 s: both still
    EXPECT_FLOAT_EQ(labels[0]->position().y, 0.625f * h);
    EXPECT_EQ(count(played(), "bonus.wav"), 0);
    frames(4);
    EXPECT_GT(labels[0]->position().y, 0.625f * h);
    EXPECT_FLOAT_EQ(labels[1]->position().y, 0.625f * h);
    EXPECT_EQ(count(played(), "bonus.wav"), 1);
    frames(118 - 48);  // just under 2.0 s
    EXPECT_FLOAT_EQ(labels[1]->position().y, 0.625f * h);
    frames(4);
    EXPECT_GT(labels[1]->position().y, 0.625f * h);
    EXPECT_EQ(count(played(), "bonus.wav"), 2);
    // 5 cells placed, 50 cleared, 100 + 100 of bonuses.
    EXPECT_EQ(Score::getInstance()->getCurrentScore(), before + 5 + 50 + 200);
    // The labels stay, faded out.
    frames(200);
    EXPECT_EQ(bonusLabels(game).size(), 2u);
    EXPECT_EQ(labels[0]->opacity(), 0);
}

TEST_F(EffectsTest, BeatingTheBestShowsTheBadgeOnceAndTheBestLabelFollows) {
    Score::getInstance()->bestScore = 3;  // with no best at all there is nothing to beat
    MainGame& game = showNewGame();
    EXPECT_EQ(game.bestScoreLabel->string(), "3");
    putPiece(game, 0, 17);
    putPiece(game, 1, 0);
    frames(1);
    auto drop = [&](int slot, int row, int column) { dragTo(game, slot, row, column); };
    drop(0, 0, 0);
    EXPECT_EQ(game.bestScoreLabel->string(), "4");
    EXPECT_FALSE(game.childByName("newBestBadge"));
    frames(46);  // the check runs 0.75 s after the move
    auto badge = game.childByName("newBestBadge");
    ASSERT_TRUE(badge);
    EXPECT_TRUE(Setting::getInstance()->bestScorePassed);
    EXPECT_EQ(count(played(), "bonus.wav"), 1);

    drop(1, 5, 5);
    frames(50);
    EXPECT_EQ(game.bestScoreLabel->string(), "5");
    EXPECT_EQ(count(played(), "bonus.wav"), 1);
    frames(90);  // the badge has faded out and left
    EXPECT_FALSE(game.childByName("newBestBadge"));
}

TEST_F(EffectsTest, SoundToggleSwitchesTheSettingAndMutesTheAds) {
    LocalHost::registerRecorder(AdManager::kFrameworkClass, "SetAdMute", "(Z)V");
    MainGame& game = showNewGame();
    ASSERT_TRUE(Setting::getInstance()->isMusicBackgroundEnable());
    EXPECT_EQ(game.soundToggle->selectedIndex(), 1u);
    const auto centre = game.soundToggle->convertToWorldSpace(
        {game.soundToggle->contentSize().width / 2, game.soundToggle->contentSize().height / 2});
    engine::director().injectTap(centre);
    EXPECT_EQ(game.soundToggle->selectedIndex(), 0u);
    EXPECT_FALSE(Setting::getInstance()->isMusicBackgroundEnable());
    // The click comes before the switch goes off.
    EXPECT_EQ(played(), std::vector<std::string>{"button_selected.wav"});
    const auto mutes = LocalHost::calls(AdManager::kFrameworkClass, "SetAdMute");
    ASSERT_EQ(mutes.size(), 1u);
    EXPECT_EQ(std::get<bool>(mutes[0].args.at(0)), true);
}

}  // namespace
