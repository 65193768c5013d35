// The feedback form of the rate popup: e-mail and feedback boxes, the send button and the
// thank-you view.
#include "app/feedback_sender.h"
#include "app/popup_rate.h"
#include "app/verify_email.h"
#include "engine/actions.h"
#include "facades/setting.h"
#include "host/network.h"
#include "tracking/tracking_manager.h"

namespace act = engine::actions;

namespace {

constexpr engine::Color4 kWhite{255, 255, 255, 255};
constexpr engine::Color4 kBoxText{183, 115, 59, 255};
constexpr float kCloseRoom = 70;  // the close button's corner, kept clear of the e-mail line
constexpr float kEmailDrop = 77;  // e-mail line centre below the board's top
constexpr float kTitleDrop = 28;  // form heading centre below the board's top
constexpr float kWellInset = 16;  // white wells stay this far inside their boxes
constexpr std::size_t kEmailLimit = 100;
constexpr std::size_t kFeedbackLimit = 1000;

engine::Size inset(engine::Size s) {
    return {s.width - kWellInset, s.height - kWellInset};
}

std::shared_ptr<engine::ColorLayer> whiteRect(engine::Size size, engine::Vec2 centre) {
    auto rect = std::make_shared<engine::ColorLayer>(kWhite, size);
    rect->setPosition(centre.x - size.width / 2, centre.y - size.height / 2);
    rect->setOpacity(0);
    return rect;
}

std::shared_ptr<engine::TextBox> textBox(engine::Size size, const std::string& placeholder,
                                         engine::Vec2 centre) {
    auto box = std::make_shared<engine::TextBox>(size, PopupRate::kFont, 25, placeholder);
    box->setBackground("indicator_enable.png");
    box->setTextColor(kBoxText);
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(centre);
    box->setVisible(false);
    return box;
}

}  // namespace

void PopupRate::initFeedbackLayer() {
    if (panel_) return;
    const engine::Size b = board_->contentSize();
    const engine::Size panelSize{b.width - 40, 118};
    const engine::Vec2 panelCentre{b.width / 2, b.height / 2 - 15};
    panel_ = whiteRect(panelSize, panelCentre);
    board_->addChild(panel_);

    send_ = engine::MenuSpriteItem::make(
        "button_send_1.png", "button_send_2.png",
        [this](engine::MenuItem& s) { sendFeedbackButtonWasClicked(s); });
    send_->setPosition(b.width / 2, panelCentre.y - panelSize.height / 2 - 50);
    send_->setVisible(false);
    send_->setOpacity(0);
    menu_->addItem(send_);

    // The e-mail line sits below the heading and stops short of the close button, which keeps
    // the board's top-right corner.
    const engine::Size emailSize{b.width - 40 - kCloseRoom, 40};
    const engine::Vec2 emailCentre{20 + emailSize.width / 2, b.height - kEmailDrop};
    emailStrip_ = whiteRect(inset(emailSize), emailCentre);
    board_->addChild(emailStrip_);

    email_ = textBox(emailSize, "Email", emailCentre);
    email_->setMaxLength(kEmailLimit);
    board_->addChild(email_);

    const engine::Size feedbackSize{panelSize.width - 30, 100};
    feedback_ = textBox(feedbackSize, "Feedback", panelCentre);
    feedback_->setMultiline(true);
    feedback_->setMaxLength(kFeedbackLimit);
    board_->addChild(feedback_);
    // The white panel is only the well behind the box: kept inside its rounded frame, so no
    // square corner of it shows around the box.
    panel_->setContentSize(inset(feedbackSize));
    panel_->setPosition(panelCentre.x - panel_->contentSize().width / 2,
                        panelCentre.y - panel_->contentSize().height / 2);

    setTitleFrame("text_your_feedback.png");
    TrackingManager::GetInstance()->SetCurrentSceneName("Feedback");
    refocus();
}

void PopupRate::openFeedbackForm(int rating) {
    initFeedbackLayer();
    close_->runAction(act::scaleTo(0.2f, 1.0f, 0.75f));
    panel_->runAction(act::fadeIn(0.2f));
    // The board stretches to make room; the title and the send button keep their look.
    board_->runAction(act::scaleTo(0.2f, 1.0f, 1.5f));
    // The heading moves inside the stretched board: above it, it would sit on the title of the
    // screen below.
    const engine::Size b = board_->contentSize();
    title_->setPosition(b.width / 2, b.height - kTitleDrop);
    title_->setVisible(true);
    title_->runAction(act::scaleTo(0.2f, 0.8f, 0.6f));
    send_->runAction(act::scaleTo(0.2f, 1.0f, 0.75f));
    send_->setVisible(true);
    send_->runAction(act::fadeIn(0.2f));
    feedback_->setVisible(true);
    emailStrip_->runAction(act::fadeIn(0.2f));
    email_->setVisible(true);
    email_->runAction(act::fadeIn(0.2f));
    rating_ = rating;
    stage_ = Stage::Form;
}

void PopupRate::sendFeedbackButtonWasClicked(engine::MenuItem& /*sender*/) {
    Setting::getInstance()->playEffect("button_selected.wav");
    if (!email_ || closing_) return;
    if (sent_ || keptOffline_) {
        showThankYou();
        closeLater();
        return;
    }
    // Offline the player is thanked whatever the fields hold; filled-in feedback is kept in
    // the outbox and sent at a later start, as is feedback whose request fails.
    const auto result = FeedbackSender::send(email_->text(), rating_, feedback_->text());
    if (result == FeedbackSender::Result::MissingField) return;  // the form stays open
    showThankYou();
    closeLater();
    // Posted, or kept for later once: a second press adds nothing.
    if (result == FeedbackSender::Result::Sent)
        sent_ = true;
    else
        keptOffline_ = true;
}

void PopupRate::showThankYou() {
    const engine::Size b = board_->contentSize();
    message_->setString(kThankYouText);
    message_->setPosition(b.width / 2, b.height / 2);
    // The board is stretched for the form; the words keep their own shape.
    if (board_->scaleY() > 0) message_->setScale(1.0f, board_->scaleX() / board_->scaleY());
    message_->setVisible(true);
    message_->runAction(act::fadeIn(0.2f));
    for (engine::Node* node :
         {static_cast<engine::Node*>(panel_.get()), static_cast<engine::Node*>(feedback_.get()),
          static_cast<engine::Node*>(send_.get()), static_cast<engine::Node*>(emailStrip_.get()),
          static_cast<engine::Node*>(email_.get())}) {
        node->setVisible(false);
    }
    stage_ = Stage::ThankYou;
}

void PopupRate::closeLater() {
    runAction(act::sequence({act::delay(1.5f), act::call([this] { hidePopup(); })}));
}

bool PopupRate::VerifyEmail(const std::string& text) {
    return ::VerifyEmail(text);
}

bool PopupRate::VerifyContent(const std::string& text) {
    return text.size() >= 40;
}
