// The walk's popups and notices: the statistics screen's level popup, the share notice, the
// feedback form with typed text, and each stage of the rate popup as the game-over screen opens
// it (question, stars, the form after three stars, the thanks); the settings screen and the key
// help card, reached with the keys.
#include <app/key_help_card.h>
#include <app/menu_scene.h>
#include <app/popup_rate.h>
#include <app/settings_screen.h>
#include <engine/director.h>
#include <engine/input.h>
#include <engine/scene.h>
#include <stats/statistics_screen.h>

#include "scene_probe.h"
#include "screenshot_walk.h"

namespace desktop {

namespace {

// Frames a popup stage waits after its tap or call before it takes the picture or checks that the
// popup is gone.
constexpr int kSettle = 40;
// This comes to 260 frames. The share stage adds it to the 20 before its picture, so that stage
// ends at frame 280 at the earliest.
constexpr int kNoticeFrames = 4 * 60 + 20;

// The first node of type T in the running scene, depth first.
template <typename T>
T* findNode(engine::Node& node) {
    // The node itself is tested before its children, so an outer match wins over one nested in it.
    // The cast also accepts classes derived from T.
    if (auto* hit = dynamic_cast<T*>(&node)) return hit;
    for (const auto& child : node.children())
        if (T* hit = findNode<T>(*child)) return hit;
    return nullptr;
}

// Null when no scene runs or the scene holds no T. The pointer does not own the node, so the
// stages look it up again on each call instead of keeping it from frame to frame.
template <typename T>
T* running() {
    auto scene = engine::director().runningScene();
    return scene ? findNode<T>(*scene) : nullptr;
}

// Aims at the middle of the content box, turned from the node's own coordinates into world ones: a
// node of 100 by 40 is tapped at its local point (50, 20).
void tapNode(engine::Node& node) {
    const engine::Size s = node.contentSize();
    engine::director().injectTap(node.convertToWorldSpace({s.width / 2, s.height / 2}));
}

constexpr const char* kEmail = "sam.player@example.com";
// The escaped bytes at the end are a single four-byte UTF-8 character, so the typed text is not
// plain ASCII.
constexpr const char* kFeedback =
    "Love the wooden look and the sounds! Could the pieces snap a little sooner when I drag "
    "them near a gap? Also a darker board at night, please \xF0\x9F\x98\x80";

// Types into both boxes as a player would: tap, then text from the keyboard.
void typeInto(PopupRate& popup) {
    engine::Director& d = engine::director();
    // injectText names no box, so each box must get the focus right before its own text.
    popup.emailBox()->focus();
    d.injectText(kEmail);
    popup.feedbackBox()->focus();
    d.injectText(kFeedback);
}

}  // namespace

// The two stages belong together: the first leaves the popup open after its picture, and the
// second closes it with another tap on the same panel. In a stage, f counts its frames and
// returning true ends it, so one-time input is tied to a single value of f.
void ScreenshotWalk::addStatisticsLevelStage() {
    stages_.push_back({"the statistics level popup", [this](int f) {
                           StatisticsScreen* screen = running<StatisticsScreen>();
                           if (!screen) return false;
                           if (f == 0) tapNode(*screen->levelPanel());
                           return f >= 10 && shot("03_statistics_level");
                       }});
    stages_.push_back({"the level popup to close", [](int f) {
                           StatisticsScreen* screen = running<StatisticsScreen>();
                           if (!screen) return false;
                           if (f == 0) tapNode(*screen->levelPanel());
                           return f >= 5;
                       }});
}

void ScreenshotWalk::addSettingsStages() {
    // Press and release go in together, so no key is still held when a stage moves on. The stages
    // copy this lambda because they run after the method has returned.
    auto key = [](int code) {
        engine::director().injectKeyPressed(code);
        engine::director().injectKeyReleased(code);
    };
    // As a player at the keyboard: Tab shows the focus on PLAY, Tab moves it to SETTINGS.
    stages_.push_back({"the settings screen", [this, key](int f) {
                           if (f == 0) key(engine::keys::kTab);
                           if (f == 1) key(engine::keys::kTab);
                           if (f == 2) key(engine::keys::kEnter);
                           // The test for the screen stands before shot, so no picture is taken
                           // while the settings are not in the scene.
                           return f >= 10 && running<SettingsScreen>() && shot("12_settings");
                       }});
    stages_.push_back({"the settings to close", [key](int f) {
                           if (f == 0) key(engine::keys::kBack);
                           // Waits until the screen has left the scene, so that the F1 of the next
                           // stage does not reach the settings.
                           return f >= 5 && !running<SettingsScreen>();
                       }});
    stages_.push_back({"the key help card", [this, key](int f) {
                           if (f == 0) key(engine::keys::kF1);
                           // The card is asked for through its own static shown(), not searched
                           // for in the scene as the other screens are.
                           return f >= 5 && KeyHelpCard::shown() && shot("13_key_help");
                       }});
    stages_.push_back({"the key help card to close", [key](int f) {
                           if (f == 0) key(engine::keys::kBack);
                           return f >= 5 && !KeyHelpCard::shown();
                       }});
}

// The order of these stages matters: from the rate question on, each works on the popup in the
// state the one before left it in.
void ScreenshotWalk::addMenuPopupStages() {
    stages_.push_back({"the share notice", [this](int f) {
                           if (f == 0 && !tapPicture("btn_share.png")) return false;
                           if (f == 20 && !shot("02_share")) return false;
                           return f >= 20 + kNoticeFrames;  // gone before the next picture
                       }});
    stages_.push_back({"the feedback form", [this](int f) {
                           if (f == 0 && !tapPicture("feedback.png")) return false;
                           PopupRate* popup = running<PopupRate>();
                           if (!popup || f < kSettle) return false;
                           // The text goes in once, at frame 40, and the picture waits until frame
                           // 42 so that the boxes have been drawn with it.
                           if (f == kSettle) typeInto(*popup);
                           return f >= kSettle + 2 && shot("10_feedback_form");
                       }});
    stages_.push_back({"the feedback form to close", [](int f) {
                           PopupRate* popup = running<PopupRate>();
                           if (popup && f == 0) popup->hidePopup();
                           // The form must be gone before the next stage adds a second PopupRate,
                           // because running() returns the first one it finds.
                           return f >= kSettle && !running<PopupRate>();
                       }});
    // The popup as the game-over screen opens it after a new best.
    stages_.push_back({"the rate question", [this](int f) {
                           if (f == 0) {
                               auto scene = engine::director().runningScene();
                               if (!scene) return false;
                               // The scene keeps the popup as its child after this local pointer
                               // ends with the block. The later stages reach it through running().
                               auto popup = std::make_shared<PopupRate>();
                               scene->addChild(popup, 2001);
                               popup->showPopup(false, "Game_Over");
                           }
                           return f >= kSettle && shot("11_rate_question");
                       }});
    stages_.push_back({"the rate stars", [this](int f) {
                           PopupRate* popup = running<PopupRate>();
                           if (!popup) return false;
                           // Yes leads from the question to the stars, which the next stage needs
                           // in place.
                           if (f == 0) tapNode(*popup->yesButton());
                           return f >= kSettle && shot("11_rate_stars");
                       }});
    stages_.push_back({"the form after three stars", [this](int f) {
                           PopupRate* popup = running<PopupRate>();
                           if (!popup) return false;
                           if (f == 0) tapNode(*popup->star(3));
                           // This is frame 70, 30 more than the feedback form gets, because the
                           // tapped star first has to bring up the form. The picture follows from
                           // frame 72.
                           if (f == 30 + kSettle) typeInto(*popup);
                           return f >= 32 + kSettle && shot("11_rate_form");
                       }});
    stages_.push_back({"the thanks", [this](int f) {
                           PopupRate* popup = running<PopupRate>();
                           if (!popup) return false;
                           if (f == 0) tapNode(*popup->sendButton());
                           return f >= 20 && shot("11_rate_thanks");
                       }});
    // Sends no input: the popup has to leave by itself after the thanks. The stage lasts at least
    // 80 frames even if it goes sooner.
    stages_.push_back({"the rate popup to close",
                       [](int f) { return f >= 2 * kSettle && !running<PopupRate>(); }});
}

}  // namespace desktop
