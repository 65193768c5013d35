/*
 * Shows the settings as a card over another screen, with one row for each switch, the key help and
 * Back. Clicks, the focus ring and the back key all lead to press, which changes the Setting
 * singleton, plays the button sound and has refresh read the labels back from it. The card keeps
 * no copy of a setting. close takes it off its parent and then tells the opener, once.
 */
#include "app/settings_screen.h"

#include <engine/director.h>
#include <engine/input.h>
#include <facades/setting.h>

#include "app/key_help_card.h"
#include "app/sound_switch.h"

namespace {

constexpr const char* kFont = "RobotoSlab-Regular.ttf";
constexpr float kRowWidth = 460, kRowHeight = 84, kRowGap = 22;
constexpr engine::Color4 kRowColor{92, 52, 24, 255};
constexpr const char* kButtonSound = "button_selected.wav";

const char* onOff(bool on) {
    return on ? "ON" : "OFF";
}

}  // namespace

SettingsScreen::SettingsScreen() : engine::ColorLayer({20, 10, 2, 235}) {
    setName("settingsScreen");
    const engine::Size v = engine::director().designSize();
    // The card takes every touch, as the screens below must not move under it.
    auto touches = std::make_shared<engine::TouchListener>();
    touches->swallow = true;
    touches->onBegan = [](const engine::Touch&) { return true; };
    addTouchListener(touches);

    auto title = engine::Label::make(kFont, 56, kTitle);
    title->setAlignment(engine::TextAlign::Center);
    title->setTextColor({250, 226, 170, 255});
    // Each row takes 84 + 22 = 106, and top lies half the whole stack above the middle, so the
    // rows are centred. The first row's centre is 53 below top, the second 159.
    const float top = v.height / 2 + 0.5f * static_cast<float>(RowCount) * (kRowHeight + kRowGap);
    title->setPosition(v.width / 2, top + 70);
    addChild(title);

    ring_ = engine::FocusRing::make();
    for (int r = 0; r < RowCount; ++r) {
        auto panel =
            std::make_shared<engine::TouchPanel>(engine::Size{kRowWidth, kRowHeight}, kRowColor);
        panel->setTouchEnabled(true);
        panel->setAnchorPoint({0.5f, 0.5f});
        panel->setPosition(v.width / 2,
                           top - (static_cast<float>(r) + 0.5f) * (kRowHeight + kRowGap));
        // A copy for this pass of the loop, so each click handler keeps its own row.
        const Row row = static_cast<Row>(r);
        panel->setOnClick([this, row](engine::Widget&) { press(row); });
        auto label = engine::Label::make(kFont, 34, "");
        label->setAlignment(engine::TextAlign::Center);
        label->setTextColor({245, 240, 228, 255});
        label->setPosition(kRowWidth / 2, kRowHeight / 2);
        panel->addChild(label);
        addChild(panel);
        ring_->add(panel);
        // Panels and labels are stored in row order; refresh relies on labels_ having the row
        // number as its index.
        rows_.push_back(panel);
        labels_.push_back(label);
    }
    ring_->setOnBack([this] { press(Back); });
    // A switch is set with the keys as readily as with a click.
    ring_->setRingShown(true);
    addChild(ring_, 10);
    // Keys this screen does not use stop here too; the screen below is covered.
    auto keys = std::make_shared<engine::KeyListener>();
    // F1 and the question mark are let through, as they bring up the key help; other presses count
    // as handled here.
    keys->onPressed = [](int code) {
        return code != engine::keys::kF1 && code != engine::keys::kQuestion;
    };
    keys->onReleased = [](int) { return true; };
    addKeyListener(keys);
    // The labels were made empty, so this gives them their first text, and it needs the loop above
    // to have filled labels_.
    refresh();
}

std::shared_ptr<SettingsScreen> SettingsScreen::open(engine::Node& screen,
                                                     std::function<void()> onClosed) {
    auto settings = std::make_shared<SettingsScreen>();
    // Set before the card joins the screen, so it cannot be closed without its callback. The
    // parent keeps the card alive; the caller may ignore the returned pointer.
    settings->onClosed_ = std::move(onClosed);
    screen.addChild(settings, kZ);
    return settings;
}

std::string SettingsScreen::rowText(Row row) const {
    Setting* s = Setting::getInstance();
    switch (row) {
        case Sound:
            return std::string("SOUND: ") + onOff(s->isMusicBackgroundEnable());
        case Effects:
            return std::string("EFFECTS: ") + onOff(s->isSoundEffectEnable());
        case LandingPreview:
            return std::string("LANDING PREVIEW: ") + onOff(s->isLandingPreviewEnable());
        case Theme:
            // Only type 1 picks the second name; any other stored value reads as the first, so the
            // index stays within the two names used. press makes the same test, so an odd value
            // switches to 1.
            return std::string("THEME: ") + kThemeNames[s->getThemeType() == 1 ? 1 : 0];
        case KeysHelp:
            return "KEYS";
        // Back leaves the switch for the return below it. RowCount is a count, not a row, and is
        // listed only to cover the enum.
        case Back:
        case RowCount:
            break;
    }
    return "BACK";
}

void SettingsScreen::refresh() {
    for (int r = 0; r < RowCount; ++r) labels_[r]->setString(rowText(static_cast<Row>(r)));
}

void SettingsScreen::press(Row row) {
    // Clicks or keys that arrive after closing are dropped, so they change no setting.
    if (closed_) return;
    Setting* s = Setting::getInstance();
    switch (row) {
        case Sound:
            switchSound();
            break;
        case Effects:
            // The sound at the end is played after the change, so it is requested under the new
            // effects setting, not the old one.
            s->setEnableSoundEffect(!s->isSoundEffectEnable());
            break;
        case LandingPreview:
            s->setEnableLandingPreview(!s->isLandingPreviewEnable());
            break;
        case Theme:
            s->setThemeType(s->getThemeType() == 1 ? 0 : 1);
            break;
        case KeysHelp:
            KeyHelpCard::show();
            break;
        case Back:
        // Plays the sound itself and returns, because the card is gone after close and has no
        // labels worth refreshing.
        case RowCount:
            s->playEffect(kButtonSound);
            close();
            return;
    }
    s->playEffect(kButtonSound);
    refresh();
}

void SettingsScreen::close() {
    if (closed_) return;
    closed_ = true;
    // Removing the card may drop the last reference to it, so self holds it until this function
    // ends.
    auto self = shared_from_this();
    // Moved to a local so that it runs at most once, and only after the card has left the screen.
    // MenuScene uses it to open its focus gate again.
    auto done = std::move(onClosed_);
    removeFromParent();
    if (done) done();
}
