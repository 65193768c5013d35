// The key help card: every key of the game on one card over whatever screen is showing, opened
// by F1 or '?' on any screen (and from the settings screen). Any of Escape, Enter, Space, F1 or
// '?', or a click, closes it; while it shows the screen below hears no keys and no touches.
// Its letters are large enough to read in the smallest window. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include <engine/label.h>
#include <engine/scene.h>

class KeyHelpCard : public engine::ColorLayer {
public:
    KeyHelpCard();
    // The program's keys for every screen, from the presses that no screen used: F1 and '?'
    // open the card, M switches the sound.
    static void install();
    // Opens the card over the running scene; does nothing while one shows.
    static void show();
    // The card now shown, or nullptr.
    static KeyHelpCard* shown();
    void close();
    const std::shared_ptr<engine::Label>& text() const { return text_; }

    static constexpr int kZ = 20000;  // above the ad cards and notices
    static constexpr float kFontSize = 34;
    static constexpr const char* kTitle = "KEYS";
    static constexpr const char* kText =
        "Tab, arrows: move the focus\n"
        "Shift+Tab: focus back\n"
        "Enter, Space: press it\n"
        "Esc, Backspace: back, close\n"
        "\n"
        "1 2 3: pick up a piece\n"
        "arrows: move it a cell\n"
        "Enter, Space: drop it\n"
        "Esc: put it back\n"
        "Esc, right button: stop a drag\n"
        "\n"
        "P: pause, resume\n"
        "M: sound on, off\n"
        "F1 or ?: this card\n"
        "F11: full screen\n"
        "Ctrl+Q: save and quit";

private:
    std::shared_ptr<engine::Label> text_;
    std::vector<int> pressedHere_;
    bool closed_ = false;
};
