/*
 * Mirrors the engine's save status into a banner, the log and the report callback. sync() does the
 * work once per frame: a new version number makes it fetch the notice, a changed text drops the
 * old node, and show() then has build() make one from text_.
 */
#include "save_notice_view.h"

#include <algorithm>

#include <engine/director.h>
#include <engine/label.h>
#include <engine/log.h>
#include <engine/save_status.h>
#include <engine/scene.h>

#include "notice_label.h"

namespace desktop {

// The overlay's builder captures this, so the object must stay at one address.
SaveNoticeView::SaveNoticeView(std::function<void(const std::string&)> report)
    : report_(std::move(report)), overlay_(100002, [this] { return build(); }) {}

void SaveNoticeView::sync() {
    engine::SaveStatus& status = engine::saveStatus();
    const std::uint64_t version = status.version();
    if (version != seenVersion_) {
        seenVersion_ = version;
        const std::string text = status.notice();
        if (text != text_) {
            text_ = text;
            engine::logf("save notice: %s", text_.empty() ? "progress saved again" : text_.c_str());
            if (report_) report_(text_);
            overlay_.invalidate();
        }
    }
    if (text_.empty()) {
        overlay_.hide();
    } else {
        overlay_.show();  // again on each new scene
    }
}

std::shared_ptr<engine::Node> SaveNoticeView::build() {
    const engine::Size size = engine::director().designSize();
    // A dark red band across the top, clear of the toasts low down and the cards in the middle.
    auto plate = noticePlate(noticeLabel(text_, 24, 30), {40, 20}, {140, 20, 20, 235});
    // The plate's size depends on the text, so it is placed from its measured box.
    const engine::Size box = plate->contentSize();
    plate->setPosition(size.width / 2 - box.width / 2, size.height - box.height - 8);
    return plate;
}

}  // namespace desktop
