// The rate popup's question and star stages, its buttons and its closing.
#include <blockgame/build_settings.h>

#include "engine/store.h"
#include "facades/setting.h"
#include "popup_support.h"

namespace app_test {
namespace {

using PopupRateTest = PopupTest;

// Walks the popup from the question through the stars to the form or the store message, and on to
// closing. A test taps a button, runs a number of frames at 60 a second, and checks the stage, the
// visible parts, the sounds or the scene name. Many frame counts stop just before or just after a
// timed change, so a change to the popup's timing shows up here. open() runs the opening animation
// first, because the buttons ignore taps until it ends.
TEST_F(PopupRateTest, GameOverOpensOnTheQuestionAndIsModal) {
    // Built by hand because open() runs 25 frames, after which the hidden popup and the board's
    // starting scale could no longer be seen.
    popup = std::make_shared<PopupRate>();
    screen->addChild(popup);
    EXPECT_FALSE(popup->isVisible()) << "hidden until shown";
    popup->showPopup(false, "Game_Over");
    EXPECT_FLOAT_EQ(popup->board()->scale(), 0.6f);
    EXPECT_EQ(TrackingManager::GetInstance()->GetCurrentSceneName(), "Rating");
    EXPECT_FALSE(popup->buttonMenu()->isEnabled());
    frames(1);
    tap(*popup->yesButton());
    EXPECT_EQ(popup->stage(), PopupRate::Stage::Question) << "buttons wait for the animation";

    frames(25);
    EXPECT_FLOAT_EQ(popup->board()->scale(), 1.0f);
    EXPECT_TRUE(popup->buttonMenu()->isEnabled());
    EXPECT_TRUE(popup->yesButton()->isVisible());
    EXPECT_TRUE(popup->noButton()->isVisible());
    EXPECT_EQ(popup->boardPicture(), "love_this_game.png");

    // The panel below fills the 640 by 1136 screen and counts its clicks, so a tap near the corner
    // and one in the centre both have to be stopped by the popup.
    engine::director().injectTap({20, 20});
    engine::director().injectTap({320, 568});
    EXPECT_EQ(touchesBelow, 0);
}

TEST_F(PopupRateTest, YesShowsFiveStarsOnTheRatingBoard) {
    open("Game_Over");
    audio->clear();
    tap(*popup->yesButton());
    EXPECT_EQ(played(), std::vector<std::string>{"button_selected.wav"});
    EXPECT_EQ(popup->stage(), PopupRate::Stage::Stars);
    EXPECT_FALSE(popup->yesButton()->isVisible());
    EXPECT_FALSE(popup->title()->isVisible());
    EXPECT_EQ(popup->boardPicture(), "board_rate_this_game.png");
    const engine::Size b = popup->board()->contentSize();
    EXPECT_EQ(popup->closeButton()->position(), (engine::Vec2{b.width - 30, b.height - 15}));
    frames(13);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(popup->star(n)->opacity(), 255) << n;
        EXPECT_FALSE(popup->star(n)->isSelected()) << n;
    }
    EXPECT_EQ(popup->rateUsPicture()->opacity(), 255);
    // Stars stand in one row, left to right, 4 units apart, the middle one 25 left of centre.
    EXPECT_FLOAT_EQ(popup->star(3)->position().x, b.width / 2 - 25);
    const float w = popup->star(1)->contentSize().width;
    for (int n = 1; n < 5; ++n) {
        // Positions w + 4 apart leave a gap of 4 between stars of equal width; the loop ends at 4
        // because it looks at star n + 1.
        EXPECT_FLOAT_EQ(popup->star(n + 1)->position().x - popup->star(n)->position().x, w + 4);
        EXPECT_FLOAT_EQ(popup->star(n)->position().y, popup->star(3)->position().y);
    }
}

class LowRatingTest : public PopupTest, public ::testing::WithParamInterface<int> {};

TEST_P(LowRatingTest, OneToThreeStarsMarkRatedAndOpenTheFormHalfASecondLater) {
    const int stars = GetParam();
    open("Game_Over");
    tap(*popup->yesButton());
    frames(13);
    audio->clear();
    tap(*popup->star(stars));
    EXPECT_EQ(played(), std::vector<std::string>{"blockchoose.wav"});
    // Selection is cumulative: with 2 stars chosen, stars 1 and 2 are selected and 3 to 5 are not.
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(popup->star(n)->isSelected(), n <= stars) << n;
    EXPECT_TRUE(Setting::getInstance()->rated);
    EXPECT_TRUE(engine::store().getBool("key_is_rated"));

    // A second tap while the choice settles changes nothing.
    tap(*popup->star(5));
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(popup->star(n)->isSelected(), n <= stars) << n;

    // 28 frames are 0.47 s and the next 4 make 0.53 s, so the form has to open between them,
    // around the half second.
    frames(28);
    EXPECT_EQ(popup->stage(), PopupRate::Stage::Stars);
    frames(4);
    EXPECT_EQ(popup->stage(), PopupRate::Stage::Form);
    EXPECT_EQ(popup->rating(), stars);
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(popup->star(n)->isVisible());
    EXPECT_FALSE(popup->rateUsPicture()->isVisible());
    EXPECT_EQ(popup->titleFrame(), "text_your_feedback.png");
    EXPECT_EQ(TrackingManager::GetInstance()->GetCurrentSceneName(), "Feedback");
    EXPECT_TRUE(popup->sendButton()->isVisible());
    EXPECT_TRUE(popup->emailBox()->isVisible());
    EXPECT_TRUE(popup->feedbackBox()->isVisible());
    EXPECT_TRUE(popup->closeButton()->isVisible());
    EXPECT_EQ(closedCalls, 0);
}

INSTANTIATE_TEST_SUITE_P(Stars, LowRatingTest, ::testing::Values(1, 2, 3));

class HighRatingTest : public PopupTest, public ::testing::WithParamInterface<int> {};

TEST_P(HighRatingTest, FourOrFiveStarsOpenTheStoreTwoSecondsLaterAndClose) {
    const int stars = GetParam();
    open("Game_Over");
    tap(*popup->yesButton());
    frames(13);
    audio->clear();
    tap(*popup->star(stars));
    // Five stars make no sound at the tap, so the last sound checked after the store opens has to
    // come from the later step.
    EXPECT_EQ(played(), stars == 4 ? std::vector<std::string>{"blockchoose.wav"}
                                   : std::vector<std::string>{});
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(popup->star(n)->isSelected(), n <= stars) << n;
    EXPECT_FALSE(popup->closeButton()->isVisible());
    EXPECT_FALSE(Setting::getInstance()->rated) << "rated once the store opens";

    // 32 frames are 0.53 s: the message has replaced the stars, but the store waits until frame
    // 120.
    frames(32);
    EXPECT_EQ(popup->stage(), PopupRate::Stage::StoreMessage);
    EXPECT_TRUE(popup->messageLabel()->isVisible());
    EXPECT_EQ(popup->messageLabel()->string(), "Please Rate Us\n on the google play store");
    EXPECT_EQ(popup->rating(), stars);
    EXPECT_FALSE(popup->star(1)->isVisible());
    EXPECT_EQ(popup->titleFrame(),
              stars == 5 ? "text_your_feedback.png" : "love_this_game_text.png");
    EXPECT_TRUE(system->openedUrls.empty());

    frames(88);  // 2 s after the tap
    ASSERT_EQ(system->openedUrls.size(), 1u);
    EXPECT_EQ(system->openedUrls[0], blockgame::settings::kStoreLink);
    EXPECT_TRUE(Setting::getInstance()->rated);
    EXPECT_EQ(played().back(), "blockchoose.wav");
    EXPECT_EQ(TrackingManager::GetInstance()->GetCurrentSceneName(), "Game_Over");
    frames(27);
    EXPECT_TRUE(popupGone());
    EXPECT_EQ(closedCalls, 1);
}

INSTANTIATE_TEST_SUITE_P(Stars, HighRatingTest, ::testing::Values(4, 5));

TEST_F(PopupRateTest, NoOpensTheFormWithRatingZero) {
    open("Game_Over");
    tap(*popup->noButton());
    EXPECT_EQ(played().back(), "button_selected.wav");
    EXPECT_EQ(popup->stage(), PopupRate::Stage::Form);
    EXPECT_EQ(popup->rating(), 0);
    EXPECT_EQ(popup->boardPicture(), "board_rate_this_game.png");
    EXPECT_FALSE(popup->yesButton()->isVisible());
    frames(13);
    // The stretch to 1.5 times the height and the fade-in of the wells both end within 13 frames,
    // about 0.22 s.
    EXPECT_FLOAT_EQ(popup->board()->scaleY(), 1.5f);
    EXPECT_EQ(popup->formPanel()->opacity(), 255);
    EXPECT_EQ(popup->emailStrip()->opacity(), 255);
    EXPECT_FALSE(Setting::getInstance()->rated);
}

TEST_F(PopupRateTest, CloseButtonClosesRestoresTheSceneNameAndCallsBackOnce) {
    open("Game_Over");
    tap(*popup->closeButton());
    EXPECT_EQ(played().back(), "blockchoose.wav");
    EXPECT_EQ(TrackingManager::GetInstance()->GetCurrentSceneName(), "Game_Over");
    EXPECT_FALSE(popup->buttonMenu()->isEnabled());
    popup->hidePopup();  // a second close (the back key) while closing changes nothing
    // 24 frames are 0.40 s and 27 are 0.45 s, on either side of the 0.42 s closing animation; the
    // callback comes with the removal, not with the tap.
    frames(24);
    EXPECT_FALSE(popupGone());
    EXPECT_EQ(closedCalls, 0);
    frames(3);
    EXPECT_TRUE(popupGone());
    EXPECT_EQ(closedCalls, 1);
    frames(30);
    EXPECT_EQ(closedCalls, 1);
    engine::director().injectTap({320, 568});
    EXPECT_EQ(touchesBelow, 1) << "the screen below takes touches again";
}

TEST_F(PopupRateTest, ClosingWhileAStarChoiceSettlesOpensNothingLater) {
    open("Game_Over");
    tap(*popup->yesButton());
    frames(13);
    tap(*popup->star(2));
    tap(*popup->closeButton());
    // One second covers both the star's half-second delay and the closing. The fixture still holds
    // the popup after its removal, so the stage can be read; a delayed step that was not cancelled
    // would have left it at Form.
    frames(60);
    EXPECT_TRUE(popupGone());
    EXPECT_EQ(popup->stage(), PopupRate::Stage::Closing);
    EXPECT_EQ(closedCalls, 1);
}

struct ContentCase {
    std::size_t bytes;
    bool accepted;
};

TEST(PopupRateChecks, ContentNeedsFortyBytes) {
    // 39 and 40 stand on either side of the limit, and 400 shows that a much longer text still
    // passes.
    for (ContentCase c : {ContentCase{0, false}, ContentCase{39, false}, ContentCase{40, true},
                          ContentCase{400, true}}) {
        EXPECT_EQ(PopupRate::VerifyContent(std::string(c.bytes, 'a')), c.accepted) << c.bytes;
    }
}

TEST(PopupRateChecks, EmailPattern) {
    EXPECT_TRUE(PopupRate::VerifyEmail("player.one@mail.example.org"));
    EXPECT_TRUE(PopupRate::VerifyEmail("a_b@c.de"));
    EXPECT_FALSE(PopupRate::VerifyEmail("player.mail.example.org"));
    EXPECT_FALSE(PopupRate::VerifyEmail("player@localhost"));
    // Rejecting a leading space shows that the whole text must match, not just a part of it.
    EXPECT_FALSE(PopupRate::VerifyEmail(" player@mail.org"));
}

}  // namespace
}  // namespace app_test
