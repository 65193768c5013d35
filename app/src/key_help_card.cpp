/*
 * Shows the key help as a card over the running scene and handles the keys that no screen used.
 * install() registers the fallback handler, which flips the sound on M and calls show() on a help
 * key. While the card is up it takes touches and keys itself, until a touch or a closing key ends
 * it.
 */
#include "app/key_help_card.h"

#include <engine/director.h>
#include <engine/input.h>

#include "app/sound_switch.h"

namespace {

// Weak, because the scene owns the card: when the scene is destroyed this empties by itself.
std::weak_ptr<KeyHelpCard> current;

bool isHelpKey(int code) {
    return code == engine::keys::kF1 || code == engine::keys::kQuestion;
}

}  // namespace

KeyHelpCard::KeyHelpCard() : engine::ColorLayer({0, 0, 0, 215}) {
    setName("keyHelpCard");
    const engine::Size v = engine::director().designSize();
    const float cardW = v.width * 0.92f, cardH = v.height * 0.8f;
    auto card = std::make_shared<engine::ColorLayer>(engine::Color4{250, 244, 230, 255},
                                                     engine::Size{cardW, cardH});
    card->setPosition((v.width - cardW) / 2, (v.height - cardH) / 2);
    addChild(card);
    auto title = engine::Label::make("RobotoSlab-Regular.ttf", 48, kTitle);
    title->setAlignment(engine::TextAlign::Center);
    title->setTextColor({75, 37, 16, 255});
    title->setPosition(v.width / 2, (v.height + cardH) / 2 - 50);
    addChild(title);
    text_ = engine::Label::make("RobotoSlab-Regular.ttf", kFontSize, kText);
    text_->setAlignment(engine::TextAlign::Center);
    text_->setTextColor({40, 22, 10, 255});
    text_->setPosition(v.width / 2, v.height / 2 - 20);
    addChild(text_);

    auto touches = std::make_shared<engine::TouchListener>();
    touches->swallow = true;
    touches->onBegan = [](const engine::Touch&) { return true; };
    // The position is not tested, so a touch outside the card closes it too.
    touches->onEnded = [this](const engine::Touch&) { close(); };
    addTouchListener(touches);
    auto keys = std::make_shared<engine::KeyListener>();
    // Every key stops here: the screen below waits until the card is gone.
    keys->onPressed = [this](int code) {
        pressedHere_.push_back(code);
        return true;
    };
    // Only a key pressed while the card shows closes it: the release of the F1 that opened it
    // does not.
    keys->onReleased = [this](int code) {
        // Removes every entry for the key, so a held key that reported several presses leaves none
        // behind.
        const bool seen = std::erase(pressedHere_, code) > 0;
        if (seen && (code == engine::keys::kBack || code == engine::keys::kEnter ||
                     code == engine::keys::kSpace || isHelpKey(code)))
            close();
        return true;
    };
    addKeyListener(keys);
}

void KeyHelpCard::install() {
    engine::director().setUnusedKeyHandler([](int code) {
        if (code == engine::keys::kM) {
            switchSound();
            return true;
        }
        if (!isHelpKey(code)) return false;
        show();
        return true;
    });
}

void KeyHelpCard::show() {
    auto scene = engine::director().runningScene();
    if (!scene || shown()) return;
    auto card = std::make_shared<KeyHelpCard>();
    current = card;
    scene->addChild(card, kZ);
}

KeyHelpCard* KeyHelpCard::shown() {
    auto card = current.lock();
    // A card left in a scene that no longer runs does not count, so show() can open a new one in
    // the current scene.
    return card && card->isRunning() ? card.get() : nullptr;
}

void KeyHelpCard::close() {
    // A touch and a key release may both ask to close; only the first removes the card.
    if (closed_) return;
    closed_ = true;
    // May destroy this object, as the parent holds the owning reference, so no member may be used
    // after it.
    removeFromParent();
}
