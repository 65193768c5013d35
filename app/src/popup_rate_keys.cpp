// The rate popup from the keyboard: Tab and the arrows go through the shown stage's buttons
// (the answers, the stars, the form's two boxes and SEND, the close button), Enter or Space
// presses; Escape closes the popup and is not also the back key of the screen below.
#include "app/popup_rate.h"

namespace {

// Items that fade in are not there for the keys until they show.
std::function<bool()> shownItem(engine::MenuItem* item) {
    return [item] { return item->isEnabled() && item->opacity() > 0; };
}

}  // namespace

void PopupRate::refocus() {
    if (!ring_) {
        ring_ = engine::FocusRing::make();
        // The popup's menu is off while it opens and closes; so are its keys.
        ring_->setGate([this] { return menu_->isEnabled() && !closing_; });
        addChild(ring_, 100);
    }
    ring_->clearTargets();
    auto addItem = [this](const std::shared_ptr<engine::MenuSpriteItem>& item) {
        if (!item) return;
        engine::MenuItem* raw = item.get();
        ring_->add(
            item, [raw] { raw->activate(); }, shownItem(raw));
    };
    addItem(yes_);
    addItem(no_);
    for (const auto& star : stars_) addItem(star);
    if (email_) ring_->add(email_);
    if (feedback_) ring_->add(feedback_);
    addItem(send_);
    addItem(close_);
}
