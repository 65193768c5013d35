// The overlay that ends a lost game: darkens the board, shows the final and best scores, and
// offers replay and sharing. The game scene adds it hidden and calls showLose() once.
// Main thread only.
#pragma once

#include <memory>

#include <engine/focus_ring.h>
#include <engine/label.h>
#include <engine/scene.h>
#include <engine/sprite.h>
#include <engine/widgets.h>

// The game-over screen (a name kept from elsewhere: docs/glossary.md).
class LoseScene : public engine::ColorLayer {
public:
    static constexpr std::uint8_t kShade = 205;

    // Reports the screen name, sets up the black shade and the touch handler that swallows
    // every touch (and peeks at the board).
    LoseScene();
    static std::shared_ptr<LoseScene> make();

    // Once, when the overlay is to appear; `newBest` is whether the game beat the best score.
    void showLose(bool newBest);
    // Builds the title, buttons and card.
    void singlePlayInit();
    // Shows the overlay and starts the entrance animations; registers the back key once.
    void displayScene();
    // Replay button and back key.
    void onReplay();
    // Share button.
    void onShare();
    // The random score card's own touch: sound when it begins, sharing when it ends on the card
    // (Ended is only passed for a release inside it).
    void onImageViewTouch(engine::TouchPhase phase);
    // Leaves the overlay and starts a new game after the loading overlay.
    void backToGameplay();

    // State, for the game scene and tests.
    float sizeClassScale() const { return sizeClassScale_; }
    bool isNewBest() const { return newBest_; }
    bool offersRatePopup() const { return offerRatePopup_; }
    bool replayStarted() const { return replayStarted_; }
    bool isPeeking() const { return peeking_; }
    bool hasKeyHandler() const { return keyHandler_ != nullptr; }
    const std::shared_ptr<engine::FocusRing>& focusRing() const { return focusRing_; }
    // The random card variant drawn (0..2), or -1 with the new-best card or before showLose.
    int cardVariant() const { return cardVariant_; }

    const std::shared_ptr<engine::Sprite>& title() const { return title_; }
    const std::shared_ptr<engine::Button>& replayButton() const { return replayButton_; }
    const std::shared_ptr<engine::Sprite>& handIcon() const { return handIcon_; }
    const std::shared_ptr<engine::Button>& shareButton() const { return shareButton_; }
    // One of the two is set after singlePlayInit().
    const std::shared_ptr<engine::ImageView>& scoreCard() const { return scoreCard_; }
    const std::shared_ptr<engine::Sprite>& newBestCard() const { return newBestCard_; }

private:
    bool onTouchBegan(const engine::Touch& touch);
    void stopPeeking();

    float sizeClassScale_ = 1.0f;
    bool newBest_ = false;
    bool offerRatePopup_ = false;
    bool replayStarted_ = false;
    bool peeking_ = false;
    int cardVariant_ = -1;
    std::shared_ptr<engine::KeyListener> keyHandler_;
    std::shared_ptr<engine::FocusRing> focusRing_;
    std::shared_ptr<engine::TouchListener> touchHandler_;

    std::shared_ptr<engine::Sprite> title_;
    std::shared_ptr<engine::Button> replayButton_;
    std::shared_ptr<engine::Sprite> handIcon_;
    std::shared_ptr<engine::Button> shareButton_;
    std::shared_ptr<engine::ImageView> scoreCard_;
    std::shared_ptr<engine::Sprite> newBestCard_;
};
