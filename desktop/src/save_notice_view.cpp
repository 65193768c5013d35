#include "save_notice_view.h"

#include <algorithm>

#include <engine/director.h>
#include <engine/label.h>
#include <engine/log.h>
#include <engine/save_status.h>
#include <engine/scene.h>
#include <engine/text_wrap.h>

namespace desktop {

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
    constexpr const char* kFont = "RobotoSlab-Regular.ttf";
    constexpr float kFontSize = 24, kMargin = 30;
    auto label = engine::Label::make(
        kFont, kFontSize, engine::wrapToWidth(text_, size.width - 2 * kMargin, kFont, kFontSize));
    label->setTextColor({255, 255, 255, 255});
    label->setAlignment(engine::TextAlign::Center);
    label->setAnchorPoint({0.5f, 0.5f});
    const engine::Size textSize = label->contentSize();
    const engine::Size box{std::min(size.width, textSize.width + 40), textSize.height + 20};
    // A dark red band across the top, clear of the toasts low down and the cards in the middle.
    auto plate = std::make_shared<engine::ColorLayer>(engine::Color4{140, 20, 20, 235}, box);
    plate->setPosition(size.width / 2 - box.width / 2, size.height - box.height - 8);
    label->setPosition(box.width / 2, box.height / 2);
    plate->addChild(label);
    return plate;
}

}  // namespace desktop
