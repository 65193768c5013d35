#include "notice_view.h"

#include <algorithm>

#include <engine/director.h>
#include <engine/label.h>
#include <engine/log.h>
#include <engine/scene.h>
#include <engine/scheduler.h>
#include <engine/text_wrap.h>

namespace desktop {

NoticeView::NoticeView() : overlay_(100001, [this] { return build(); }) {}

NoticeView::~NoticeView() {
    engine::mainScheduler().unscheduleAll(this);
}

void NoticeView::show(const std::string& text, float seconds) {
    engine::logf("notice: %s", text.c_str());
    text_ = text;
    showing_ = seconds > 0;
    engine::Scheduler& scheduler = engine::mainScheduler();
    until_ = scheduler.elapsed() + seconds;
    // Nothing to do but to end a window loop's wait when the notice is over.
    scheduler.scheduleOnce(
        this, "notice over", [](float) {}, seconds);
    overlay_.invalidate();
}

void NoticeView::sync(float /*dt*/) {
    if (!showing_) return;
    // Within the scheduler's own tolerance, so the frame of the timer above hides it.
    if (engine::mainScheduler().elapsed() + 1e-6 >= until_) {
        showing_ = false;
        overlay_.hide();
    } else {
        overlay_.show();
    }
}

std::shared_ptr<engine::Node> NoticeView::build() {
    const engine::Size size = engine::director().designSize();
    // Long notices (the share text) wrap inside the window instead of running off it.
    constexpr const char* kFont = "RobotoSlab-Regular.ttf";
    constexpr float kFontSize = 28, kMargin = 60;
    auto label = engine::Label::make(
        kFont, kFontSize, engine::wrapToWidth(text_, size.width - 2 * kMargin, kFont, kFontSize));
    label->setTextColor({255, 255, 255, 255});
    label->setAlignment(engine::TextAlign::Center);
    label->setAnchorPoint({0.5f, 0.5f});
    const engine::Size textSize = label->contentSize();
    const engine::Size box{std::min(size.width, textSize.width + 60), textSize.height + 30};
    auto plate = std::make_shared<engine::ColorLayer>(engine::Color4{30, 30, 30, 220}, box);
    // A one-line toast sits low like a phone's; a longer text is a card in the middle, clear of
    // the buttons along the bottom.
    const bool card = label->string().find('\n') != std::string::npos;
    plate->setPosition(size.width / 2 - box.width / 2,
                       card ? (size.height - box.height) / 2 : size.height * 0.18f);
    label->setPosition(box.width / 2, box.height / 2);
    plate->addChild(label);
    return plate;
}

}  // namespace desktop
