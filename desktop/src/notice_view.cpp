#include "notice_view.h"

#include <algorithm>

#include <engine/director.h>
#include <engine/label.h>
#include <engine/log.h>
#include <engine/scene.h>
#include <engine/scheduler.h>

#include "notice_label.h"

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
    auto label = noticeLabel(text_, 28, 60);
    // A one-line toast sits low like a phone's; a longer text is a card in the middle, clear of
    // the buttons along the bottom.
    const bool card = label->string().find('\n') != std::string::npos;
    auto plate = noticePlate(label, {60, 30}, {30, 30, 30, 220});
    const engine::Size box = plate->contentSize();
    plate->setPosition(size.width / 2 - box.width / 2,
                       card ? (size.height - box.height) / 2 : size.height * 0.18f);
    return plate;
}

}  // namespace desktop
