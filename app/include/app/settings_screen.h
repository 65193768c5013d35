// The settings screen, opened over the menu or the pause menu: sound, effects, landing preview,
// theme, the key help card and back. Each switch is stored through Setting the moment it
// changes; the screen keeps no copy of its own. A card of its own over the screen that opened
// it: the screen below hears no keys and no touches until it closes (BACK, Escape). Every row is
// a button the keyboard reaches (Tab or the arrows, Enter or Space). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <engine/focus_ring.h>
#include <engine/label.h>
#include <engine/scene.h>
#include <engine/widgets.h>

class SettingsScreen : public engine::ColorLayer {
public:
    enum Row { Sound, Effects, LandingPreview, Theme, KeysHelp, Back, RowCount };

    SettingsScreen();
    // Adds the screen over `screen` (on top of its other children); `onClosed` runs once it is
    // gone, for the opener to show the switches' new values.
    static std::shared_ptr<SettingsScreen> open(engine::Node& screen,
                                                std::function<void()> onClosed = nullptr);
    void close();
    void press(Row row);
    // What the row says now, e.g. "SOUND: ON".
    std::string rowText(Row row) const;

    const std::shared_ptr<engine::TouchPanel>& row(Row r) const { return rows_[r]; }
    const std::shared_ptr<engine::Label>& rowLabel(Row r) const { return labels_[r]; }
    const std::shared_ptr<engine::FocusRing>& focusRing() const { return ring_; }
    bool isClosed() const { return closed_; }

    static constexpr int kZ = 5000;
    static constexpr const char* kTitle = "SETTINGS";
    // Names of the stored theme types 0 and 1.
    static constexpr const char* kThemeNames[2] = {"CLASSIC", "COLOURS"};

private:
    void refresh();
    std::vector<std::shared_ptr<engine::TouchPanel>> rows_;
    std::vector<std::shared_ptr<engine::Label>> labels_;
    std::shared_ptr<engine::FocusRing> ring_;
    std::function<void()> onClosed_;
    bool closed_ = false;
};
