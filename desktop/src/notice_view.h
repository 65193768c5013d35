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
    ~NoticeView();
    NoticeView(const NoticeView&) = delete;
    NoticeView& operator=(const NoticeView&) = delete;
    void show(const std::string& text, float seconds = 2.0f);
    // After every frame. The notice lasts `seconds` of frame time; a timer wakes a waiting
    // window loop when it is over.
    void sync(float dt);
    const std::string& text() const { return text_; }
    bool showing() const { return showing_; }

private:
    std::shared_ptr<engine::Node> build();
    std::string text_;
    bool showing_ = false;
    double until_ = 0;  // scheduler time at which the notice goes
    SceneOverlay overlay_;
};

}  // namespace desktop
