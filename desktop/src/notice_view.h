// Short notices on screen, the desktop's stand-in for the phone's toasts: "Press back again to
// exit", the share sheet, message boxes of headless runs. One at a time; a new one replaces the
// old. Each notice is also written to the log, so headless runs and tests see it.
#pragma once

#include <string>

#include "scene_overlay.h"

namespace desktop {

class NoticeView {
public:
    NoticeView();
    void show(const std::string& text, float seconds = 2.0f);
    // Once per frame.
    void sync(float dt);
    const std::string& text() const { return text_; }
    bool showing() const { return remaining_ > 0; }

private:
    std::shared_ptr<engine::Node> build();
    std::string text_;
    float remaining_ = 0;
    SceneOverlay overlay_;
};

}  // namespace desktop
