// The notice that the player's progress is not on the disk ("Your progress could not be saved:
// the disk is full"), kept at the top of the screen until a later write succeeds. Apart from the
// short notices, which come and go over it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "scene_overlay.h"

namespace desktop {

class SaveNoticeView {
public:
    // `report` hears each change ("" when the notice goes); may be empty.
    explicit SaveNoticeView(std::function<void(const std::string&)> report);
    SaveNoticeView(const SaveNoticeView&) = delete;
    SaveNoticeView& operator=(const SaveNoticeView&) = delete;
    // After every frame: follows the save status.
    void sync();
    const std::string& text() const { return text_; }

private:
    std::shared_ptr<engine::Node> build();
    std::function<void(const std::string&)> report_;
    std::string text_;
    std::uint64_t seenVersion_ = 0;
    SceneOverlay overlay_;
};

}  // namespace desktop
