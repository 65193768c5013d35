// The rate-and-feedback popup. From the game-over screen it asks whether the player likes the
// game: yes leads to five stars (four or five open the store page, one to three the feedback
// form), no to the feedback form. From the menu it opens on the feedback form. The form posts
// its text with FeedbackSender. Each popup is shown once and removes itself when it closes.
// Main thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/focus_ring.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/widgets.h"

class PopupRate : public engine::Layer {
public:
    enum class Stage { Question, Stars, Form, StoreMessage, ThankYou, Closing };

    // Builds the question stage; the popup starts hidden.
    PopupRate();

    // Opens on the feedback form (true, from the menu) or on the question (false, game over).
    // `source` is the analytics scene name restored on closing.
    void showPopup(bool feedbackFirst, const std::string& source);
    // Closes (animated) and removes the popup; later calls do nothing.
    void hidePopup();
    // Called once the popup has finished closing.
    void setOnClosed(std::function<void()> callback) { onClosed_ = std::move(callback); }

    void yesButtonWasClicked(engine::MenuItem& sender);
    void noButtonWasClicked(engine::MenuItem& sender);
    void sendFeedbackButtonWasClicked(engine::MenuItem& sender);
    // Star 1..5 chosen.
    void starWasClicked(int star);

    void initFeedbackLayer();
    void init5StarLayer();

    // True when the whole text looks like an e-mail address.
    static bool VerifyEmail(const std::string& text);
    // True for a text of at least 40 bytes.
    static bool VerifyContent(const std::string& text);

    Stage stage() const { return stage_; }
    int rating() const { return rating_; }
    bool wasSent() const { return sent_; }

    // Elements, for the screens' tests.
    const std::shared_ptr<engine::Sprite>& board() const { return board_; }
    const std::shared_ptr<engine::Sprite>& title() const { return title_; }
    const std::shared_ptr<engine::Menu>& buttonMenu() const { return menu_; }
    const std::shared_ptr<engine::MenuSpriteItem>& closeButton() const { return close_; }
    const std::shared_ptr<engine::MenuSpriteItem>& yesButton() const { return yes_; }
    const std::shared_ptr<engine::MenuSpriteItem>& noButton() const { return no_; }
    const std::shared_ptr<engine::Label>& messageLabel() const { return message_; }
    const std::shared_ptr<engine::MenuSpriteItem>& star(int n) const { return stars_[n - 1]; }
    const std::shared_ptr<engine::Sprite>& rateUsPicture() const { return rateUs_; }
    const std::shared_ptr<engine::MenuSpriteItem>& sendButton() const { return send_; }
    const std::shared_ptr<engine::TextBox>& emailBox() const { return email_; }
    const std::shared_ptr<engine::TextBox>& feedbackBox() const { return feedback_; }
    const std::shared_ptr<engine::ColorLayer>& formPanel() const { return panel_; }
    const std::shared_ptr<engine::ColorLayer>& emailStrip() const { return emailStrip_; }
    // The board's picture file now shown.
    const std::string& boardPicture() const { return boardPicture_; }
    const std::string& titleFrame() const { return titleFrame_; }

    static constexpr const char* kFont = "fonts/Gobold_Regular.ttf";
    static constexpr const char* kThankYouText = "THANK YOU!\n We will work hard\n to improve it";
    static constexpr const char* kRateInStoreText = "Please Rate Us\n on the google play store";

    // The keyboard's focus over the stage's buttons and boxes; Escape closes the popup.
    const std::shared_ptr<engine::FocusRing>& focusRing() const { return ring_; }

private:
    // Lists the buttons and boxes of every stage built so far in the order Tab visits them.
    void refocus();
    void setBoardPicture(const std::string& file);
    void setTitleFrame(const std::string& frame);
    void openFeedbackForm(int rating);
    void showStarsChosen(int count);
    void hideStarStage();
    void showStoreMessage();
    void goToStore();
    void showThankYou();
    void closeLater();

    Stage stage_ = Stage::Question;
    std::string source_;
    int rating_ = 0;
    int starsChosen_ = 0;
    bool sent_ = false;
    bool keptOffline_ = false;  // offline: the feedback waits in the outbox
    bool closing_ = false;
    std::function<void()> onClosed_;
    std::shared_ptr<engine::TouchListener> touchListener_;

    std::string boardPicture_;
    std::string titleFrame_;
    std::shared_ptr<engine::ColorLayer> dim_;
    std::shared_ptr<engine::Sprite> board_;
    std::shared_ptr<engine::Sprite> title_;
    std::shared_ptr<engine::Menu> menu_;
    std::shared_ptr<engine::MenuSpriteItem> close_, yes_, no_;
    std::shared_ptr<engine::Label> message_;
    std::shared_ptr<engine::Sprite> rateUs_;
    std::array<std::shared_ptr<engine::MenuSpriteItem>, 5> stars_;
    std::shared_ptr<engine::ColorLayer> panel_;
    std::shared_ptr<engine::MenuSpriteItem> send_;
    std::shared_ptr<engine::ColorLayer> emailStrip_;
    std::shared_ptr<engine::TextBox> email_, feedback_;
    std::shared_ptr<engine::FocusRing> ring_;
};
