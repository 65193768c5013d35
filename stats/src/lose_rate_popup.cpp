/*
 * Gives a new PopupRate its close callback before it opens, attaches it to the parent and reports
 * success on its single path.
 */
#include "lose_rate_popup.h"

#include <memory>
#include <utility>

#include <app/popup_rate.h>
#include <engine/node.h>

namespace stats {

inline constexpr int kRatePopupZ = 100;

bool showRatePopup(engine::Node& parent, std::function<void()> onClosed) {
    auto popup = std::make_shared<PopupRate>();
    popup->setOnClosed(std::move(onClosed));
    parent.addChild(popup, kRatePopupZ);
    popup->showPopup(false, "Game_Over");
    return true;
}

}  // namespace stats
