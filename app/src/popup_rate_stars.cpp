// The rating stage of the rate popup: five stars; four or five lead to the store page, one to
// three to the feedback form.
#include "ads/ad_manager.h"
#include "app/popup_rate.h"
#include "engine/actions.h"
#include "facades/setting.h"
#include "facades/share.h"

namespace act = engine::actions;

void PopupRate::init5StarLayer() {
    // rateUs_ doubles as the mark that the stage is already built, so a second call adds nothing
    // to the board or the menu.
    if (rateUs_) return;
    const engine::Size b = board_->contentSize();
    rateUs_ = engine::Sprite::fromFrame("text_please_rate_us.png");
    rateUs_->setPosition(b.width / 2 - 25, b.height / 2 + 120);
    rateUs_->setOpacity(0);
    board_->addChild(rateUs_);

    for (int i = 0; i < 5; ++i) {
        // Each button keeps its own number in n, one more than its index, so stars_[0] reports 1
        // and stars_[4] reports 5.
        stars_[i] = engine::MenuSpriteItem::make(
            "un_fill_stars.png", "stars.png",
            [this, n = i + 1](engine::MenuItem&) { starWasClicked(n); });
    }
    const float width = stars_[2]->contentSize().width;
    const engine::Vec2 middle{b.width / 2 - 25, rateUs_->position().y - 100};
    for (int i = 0; i < 5; ++i) {
        // Index 2 is the middle star and the others step out by width + 4. For a width of 80 the
        // offsets are -168, -84, 0, 84 and 168.
        stars_[i]->setPosition(middle.x + static_cast<float>(i - 2) * (width + 4), middle.y);
        stars_[i]->setOpacity(0);
        menu_->addItem(stars_[i]);
    }
    // The ring's target list is built afresh, now with the stars; before this call the keys could
    // not reach them.
    refocus();
}

void PopupRate::showStarsChosen(int count) {
    // Fills from the left: a count of 3 selects indices 0 to 2 and clears 3 and 4.
    for (int i = 0; i < 5; ++i) stars_[i]->setSelected(i < count);
}

void PopupRate::starWasClicked(int star) {
    if (star < 1 || star > 5 || !stars_[0]) return;
    if (starsChosen_ > 0 || closing_) {
        // The choice is made; a further tap only must not change the stars' look.
        showStarsChosen(starsChosen_);
        return;
    }
    // Locks the choice: later taps end in the branch above, so the delayed steps are queued only
    // once.
    starsChosen_ = star;
    if (star <= 4) Setting::getInstance()->playEffect("blockchoose.wav");
    showStarsChosen(star);

    if (star <= 3) {
        // A low rating counts as rated from the tap on, even if the form is then closed unsent.
        // Four or five stars count only when goToStore runs.
        Setting::getInstance()->setRated(true);
        runAction(act::sequence({
            act::delay(0.5f),
            act::call([this, star] {
                if (closing_) return;
                initFeedbackLayer();
                hideStarStage();
                openFeedbackForm(star);
            }),
        }));
        return;
    }

    // Hidden so the way to the store is not cut short with it. The popup can still be closed by
    // key, which is why both delayed steps test closing_.
    close_->setVisible(false);
    runAction(act::sequence({
        act::delay(0.5f),
        act::call([this, star] {
            if (closing_) return;
            if (star == 5) initFeedbackLayer();
            hideStarStage();
            showStoreMessage();
            rating_ = star;
        }),
        act::delay(1.5f),
        act::call([this] {
            if (!closing_) goToStore();
        }),
    }));
}

// Uses the stars and the heading without null checks; starWasClicked has already returned if they
// were not built.
void PopupRate::hideStarStage() {
    for (auto& star : stars_) star->setVisible(false);
    rateUs_->setVisible(false);
}

void PopupRate::showStoreMessage() {
    const engine::Size b = board_->contentSize();
    // The same label later carries the thank-you text in the form stage, so each stage sets its
    // own words. No scale correction is needed here, as the board is not stretched yet.
    message_->setString(kRateInStoreText);
    message_->setPosition(b.width / 2, b.height / 2);
    message_->setVisible(true);
    message_->runAction(act::fadeIn(0.2f));
    stage_ = Stage::StoreMessage;
}

// Reached two seconds after the tap: 0.5 before the message appears and 1.5 to read it.
void PopupRate::goToStore() {
    // Coming back from the store is not a return that deserves an interstitial.
    AdManager::GetInstance()->DisableInterstitialAfterInterrupt();
    Setting::getInstance()->playEffect("blockchoose.wav");
    Share::openAppInStore();
    Setting::getInstance()->setRated(true);
    hidePopup();
}
