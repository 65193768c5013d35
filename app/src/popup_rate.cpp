/*
 * Builds the modal rate popup and runs its opening, its closing and the answers to its first
 * question. showPopup starts either at the question or directly at the feedback form; Yes leads to
 * the stars, No to the form with rating 0. The stages share one board, one menu and one message
 * label, and stage_ records which of them is shown. The menu is off until the popup is open, and
 * the focus ring's gate follows it. Each way out ends in hidePopup, which runs once, tells the
 * owner and removes the popup.
 */
#include "app/popup_rate.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "facades/setting.h"
#include "tracking/tracking_manager.h"

namespace act = engine::actions;

namespace {
constexpr const char* kQuestionBoard = "love_this_game.png";
constexpr const char* kStageBoard = "board_rate_this_game.png";
}  // namespace

PopupRate::PopupRate() {
    const engine::Size visible = engine::director().designSize();

    dim_ = std::make_shared<engine::ColorLayer>(engine::Color4{0, 0, 0, 150});
    addChild(dim_);

    board_ = std::make_shared<engine::Sprite>();
    // The picture has to be set before contentSize is read below, since the title, the buttons and
    // the message are all placed from the board's size.
    setBoardPicture(kQuestionBoard);
    board_->setAnchorPoint({0.5f, 0.5f});
    board_->setPosition(visible.width / 2, visible.height / 2);
    addChild(board_);
    const engine::Size b = board_->contentSize();

    title_ = std::make_shared<engine::Sprite>();
    setTitleFrame("love_this_game_text.png");
    title_->setPosition(b.width / 2, 1.1f * b.height + 10);
    board_->addChild(title_);

    close_ = engine::MenuSpriteItem::make("btn_close_rate_1.png", "btn_close_rate_2.png",
                                          [this](engine::MenuItem&) {
                                              Setting::getInstance()->playEffect("blockchoose.wav");
                                              hidePopup();
                                          });
    close_->setContentSize({60, 60});
    close_->setAnchorPoint({1, 1});
    close_->setScale(0.85f);
    close_->setPosition(b.width - 30, b.height - 20);

    yes_ = engine::MenuSpriteItem::make("btn_rate_yes_1.png", "btn_rate_yes_2.png",
                                        [this](engine::MenuItem& s) { yesButtonWasClicked(s); });
    // Each answer is moved from the middle by 20 plus half its own width, which leaves a gap of 40
    // between them whatever their widths. With a width of 100 the centres are 70 to either side.
    yes_->setPosition(b.width / 2 - (20 + yes_->contentSize().width / 2), b.height / 2);
    no_ = engine::MenuSpriteItem::make("btn_rate_no_1.png", "btn_rate_no_2.png",
                                       [this](engine::MenuItem& s) { noButtonWasClicked(s); });
    no_->setPosition(b.width / 2 + (20 + no_->contentSize().width / 2), b.height / 2);

    message_ = engine::Label::make(kFont, 39, kThankYouText);
    message_->setAlignment(engine::TextAlign::Center);
    message_->setTextColor({60, 28, 11, 255});
    message_->setPosition(b.width / 2, b.height / 2);
    // Transparent as well as hidden, because the later stages show it and then fade it in.
    message_->setOpacity(0);
    message_->setVisible(false);
    board_->addChild(message_);

    menu_ = engine::Menu::make({close_, yes_, no_});
    menu_->setPosition(0, 0);
    menu_->setEnabled(false);
    // Above the form built later, so the buttons are drawn and touched first.
    board_->addChild(menu_, 1);

    rating_ = 0;
    sent_ = false;
    setVisible(false);
    // Comes last: the ring takes the buttons made above, and its gate reads menu_. It is called
    // again whenever a stage adds items.
    refocus();
}

void PopupRate::setBoardPicture(const std::string& file) {
    boardPicture_ = file;
    board_->setFile(file);
}

void PopupRate::setTitleFrame(const std::string& frame) {
    titleFrame_ = frame;
    title_->setFrame(frame);
}

// The source is the scene name that hidePopup gives back to tracking. The listener is made only
// once, so a second call does not add another.
void PopupRate::showPopup(bool feedbackFirst, const std::string& source) {
    source_ = source;
    if (!touchListener_) {
        touchListener_ = std::make_shared<engine::TouchListener>();
        touchListener_->swallow = true;
        touchListener_->onBegan = [](const engine::Touch&) { return true; };  // modal
        addTouchListener(touchListener_);
    }
    setVisible(true);
    board_->setScale(0.6f);

    if (feedbackFirst) {
        // This branch has no opening bounce to wait for, so the menu is enabled at once. The
        // form's own stretch takes the board from 0.6 to its final scale and also sets the stage.
        menu_->setEnabled(true);
        yes_->setVisible(false);
        no_->setVisible(false);
        setBoardPicture(kStageBoard);
        openFeedbackForm(0);
        TrackingManager::GetInstance()->SetCurrentSceneName("Feedback");
    } else {
        // Over the game-over screen Escape closes the popup (the menu closes its own popup).
        ring_->setOnBack([this] { hidePopup(); });
        stage_ = Stage::Question;
        TrackingManager::GetInstance()->SetCurrentSceneName("Rating");
        // The board swells from 0.6 to 1.2 and settles at 1.0, in 0.35 seconds together. Buttons
        // and keys stay off until then, and stay off if the popup has begun to close.
        board_->runAction(act::sequence({
            act::scaleTo(0.2f, 1.2f),
            act::scaleTo(0.15f, 1.0f),
            act::call([this] { menu_->setEnabled(!closing_); }),
        }));
    }
}

void PopupRate::hidePopup() {
    if (closing_) return;  // the back key and the popup's own buttons may both ask
    // Also read by the delayed steps of the star and form stages, which give up once it is set.
    closing_ = true;
    stage_ = Stage::Closing;
    TrackingManager::GetInstance()->SetCurrentSceneName(source_);
    menu_->setEnabled(false);
    // An opening bounce or form stretch that is still running would otherwise fight the closing
    // animation over the board's scale, and the bounce would enable the menu again.
    board_->stopAllActions();
    board_->runAction(act::sequence({
        act::scaleTo(0.2f, 1.2f),
        act::scaleTo(0.22f, 0.0f),
        act::call([this] {
            // The owner's callback may drop its pointer, as MenuScene does, and removeFromParent
            // drops the parent's. Without this reference the popup could be destroyed while this
            // function is still using its members.
            auto keepAlive = shared_from_this();
            setVisible(false);
            if (onClosed_) onClosed_();
            if (touchListener_) removeTouchListener(touchListener_);
            removeFromParent(true);
        }),
    }));
}

void PopupRate::yesButtonWasClicked(engine::MenuItem& /*sender*/) {
    Setting::getInstance()->playEffect("button_selected.wav");
    yes_->setVisible(false);
    no_->setVisible(false);
    // Creates the stars and the heading fully transparent; the fades below bring them in. It must
    // come before those loops, which use the pointers without a check.
    init5StarLayer();
    title_->setVisible(false);
    setBoardPicture(kStageBoard);
    for (auto& star : stars_) star->runAction(act::fadeIn(0.2f));
    rateUs_->runAction(act::fadeIn(0.2f));
    // Read after the picture has changed, so that the close button goes to the corner of the new
    // board.
    const engine::Size b = board_->contentSize();
    close_->setPosition(b.width - 30, b.height - 15);
    stage_ = Stage::Stars;
}

void PopupRate::noButtonWasClicked(engine::MenuItem& /*sender*/) {
    Setting::getInstance()->playEffect("button_selected.wav");
    yes_->setVisible(false);
    no_->setVisible(false);
    setBoardPicture(kStageBoard);
    // Rating 0 stands for feedback given without choosing a star; the stars pass 1 to 3.
    openFeedbackForm(0);
}
