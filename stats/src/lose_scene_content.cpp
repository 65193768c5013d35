// The game-over overlay's parts and their entrance.
#include <cstdio>
#include <random>
#include <string>

#include <app/my_helper.h>
#include <engine/actions.h>
#include <engine/director.h>
#include <engine/input.h>
#include <engine/random.h>
#include <facades/utility.h>
#include <score/score.h>

#include "lose_scene_layout.h"
#include "lose_score_cards.h"
#include "stats/lose_scene.h"

namespace {

constexpr int kAboveContent = 10;
constexpr float kReplayScale = 1.5f;
constexpr float kShareStartScale = 0.1f;
constexpr float kCardScale = 1.25f;
constexpr float kEntranceSeconds = 0.5f;
constexpr float kEaseRate = 2.0f;
constexpr const char* kBoldFont = "RobotoSlab-Bold.ttf";

std::string number(int value) {
    // Sixteen bytes hold the longest 32-bit value, "-2147483648", which takes 11 characters and a
    // terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

std::shared_ptr<engine::Label> cardLabel(float size, engine::Color4 color, int value) {
    auto label = engine::Label::make(kBoldFont, size, number(value));
    label->setTextColor(color);
    return label;
}

// Turns fractions of a parent's size into a position inside it: {0.5, 0.45} on a 400 by 200 card
// gives {200, 90}.
engine::Vec2 at(engine::Size size, engine::Vec2 fraction) {
    return {size.width * fraction.x, size.height * fraction.y};
}

}  // namespace

// Builds the parts in their starting state: the replay button low, the share button tiny.
// displayScene then moves and scales them into place, so it has to run afterwards. newBest_ must
// already be set, because it decides which of the two kinds of card is made.
void LoseScene::singlePlayInit() {
    const engine::Size visible = engine::director().designSize();
    // The design size serves as both window and visible area here, so it also decides between the
    // tablet and phone layouts.
    const stats::LoseLayout layout = stats::loseLayoutFor(engine::director().designSize(), visible,
                                                          Utility::getSafeZoneBottomPadding());
    // Kept as a member because displayScene uses it as the final scale of the share button and the
    // cards.
    sizeClassScale_ = layout.scale;
    const float cx = 0.5f * visible.width;

    title_ = MyHelper::getSFN("text_gameover.png");
    title_->setPosition(cx, layout.titleY);
    title_->setScale(sizeClassScale_);
    addChild(title_);

    replayButton_ = engine::Button::make("btn_replay.png", "btn_replay_touched.png");
    replayButton_->setScale(kReplayScale);
    replayButton_->setPosition(cx, layout.replayStartY);
    replayButton_->setOnClick([this](engine::Widget&) { onReplay(); });
    addChild(replayButton_, kAboveContent);

    handIcon_ = MyHelper::getSFN("icon_hand.png");
    handIcon_->setPosition(cx, layout.handY);
    addChild(handIcon_);

    shareButton_ = engine::Button::make("button_gameover_share.png");
    shareButton_->setPosition(cx, layout.shareY);
    shareButton_->setScale(kShareStartScale);
    // Passes the button's opacity on to its label, so the text disappears with the button when the
    // player peeks at the board.
    shareButton_->setCascadeOpacity(true);
    shareButton_->setOnClick([this](engine::Widget&) { onShare(); });
    auto shareText = engine::Label::make("RobotoSlab-Regular.ttf", 22, "CHALLENGE YOUR FRIENDS");
    shareText->setTextColor({132, 99, 48, 255});
    const engine::Size shareSize = shareButton_->contentSize();
    shareText->setPosition(shareSize.width / 2, shareSize.height / 2);
    shareButton_->addChild(shareText);
    addChild(shareButton_, kAboveContent);

    Score* score = Score::getInstance();
    if (newBest_) {
        // -1 means that no random card was drawn. The early return below leaves scoreCard_ unset,
        // and displayScene then animates newBestCard_ instead.
        cardVariant_ = -1;
        newBestCard_ = MyHelper::getSFN("Game-Over_hightScore.png");
        newBestCard_->setPosition(cx, layout.newBestCardY);
        newBestCard_->setCascadeOpacity(true);
        auto label = cardLabel(80, {75, 37, 16, 255}, score->getCurrentScore());
        label->setPosition(at(newBestCard_->contentSize(), {0.5f, 0.45f}));
        newBestCard_->addChild(label);
        addChild(newBestCard_);
        return;
    }

    std::uniform_int_distribution<int> pick(0, 100);
    // The remainder keeps the index inside the table whatever is drawn: with three cards, 50 gives
    // 50 % 3 = 2, the last one.
    cardVariant_ = pick(engine::randomEngine()) % static_cast<int>(stats::kScoreCards.size());
    const stats::ScoreCardLayout& card = stats::kScoreCards[static_cast<std::size_t>(cardVariant_)];
    scoreCard_ = std::make_shared<engine::ImageView>(card.imageFile);
    scoreCard_->setScale(kCardScale);
    scoreCard_->setPosition(cx, layout.scoreCardY);
    scoreCard_->setCascadeOpacity(true);
    scoreCard_->setTouchEnabled(true);
    // Touch phases and clicks arrive through separate callbacks. Ended is dropped here because the
    // click callback sends it itself; passing on both would share twice for one tap.
    scoreCard_->setOnTouch([this](engine::Widget&, engine::TouchPhase phase) {
        // The release counts only on the card; that comes through the click below.
        if (phase != engine::TouchPhase::Ended) onImageViewTouch(phase);
    });
    scoreCard_->setOnClick(
        [this](engine::Widget&) { onImageViewTouch(engine::TouchPhase::Ended); });
    const engine::Size cardSize = scoreCard_->contentSize();
    auto current = cardLabel(card.scoreSize, card.scoreColor, score->getCurrentScore());
    current->setPosition(at(cardSize, card.scorePosition));
    scoreCard_->addChild(current);
    auto best = cardLabel(stats::kBestScoreSize, card.bestColor, score->getBestScore());
    // Anchored at its middle-left, the best score grows to the right from a fixed spot, however
    // many digits it has.
    best->setAnchorPoint({0.0f, 0.5f});
    best->setPosition(at(cardSize, card.bestPosition));
    scoreCard_->addChild(best);
    addChild(scoreCard_);
}

void LoseScene::displayScene() {
    using namespace engine::actions;
    setVisible(true);
    const engine::Size visible = engine::director().designSize();

    if (replayButton_) {
        // The move is relative, so it relies on the button still standing at replayStartY; half
        // the visible height brings it to its resting place.
        replayButton_->runAction(sequence({
            delay(0),
            backOut(moveBy(kEntranceSeconds, {0, 0.5f * visible.height})),
        }));
    }
    if (shareButton_) {
        shareButton_->runAction(easeInOut(scaleTo(kEntranceSeconds, sizeClassScale_), kEaseRate));
    }
    if (newBestCard_) {
        newBestCard_->runAction(easeInOut(scaleTo(kEntranceSeconds, sizeClassScale_), kEaseRate));
    } else if (scoreCard_) {
        // Very tall phones have room for the full card whatever the size class.
        const float target =
            visible.height / visible.width > 2.0f ? kCardScale : sizeClassScale_ * kCardScale;
        // On a phone the usual target is 0.8 * 1.25 = 1.0, so the card shrinks slightly from its
        // starting 1.25. At 1080 by 2400 the ratio is about 2.22, and the card stays at 1.25.
        scoreCard_->runAction(easeInOut(scaleTo(kEntranceSeconds, target), kEaseRate));
    }

    // Keeps a repeated call from adding a second key listener and a second focus ring.
    if (!keyHandler_) {
        keyHandler_ = std::make_shared<engine::KeyListener>();
        keyHandler_->onReleased = [this](int key) {
            if (key != engine::keys::kBack) return false;
            onReplay();
            return true;
        };
        addKeyListener(keyHandler_);
        // REPLAY first: Enter or Space replays; Tab reaches SHARE.
        auto ring = engine::FocusRing::make();
        ring->add(replayButton_);
        ring->add(shareButton_);
        // Closes the ring as soon as a replay begins. onReplay sets the flag before it opens the
        // rate popup, so the buttons underneath cannot be triggered from the keyboard while the
        // popup is up.
        ring->setGate([this] { return keyHandler_ != nullptr && !replayStarted_; });
        addChild(ring, 1000);
        focusRing_ = ring;
    }
}
