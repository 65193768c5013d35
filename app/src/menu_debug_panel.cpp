// The hidden debug panel of the main menu: thirty taps on the title show the ad unit ids in use.
#include <cstdio>

#include "ads/ad_manager.h"
#include "app/menu_scene.h"
#include "engine/director.h"
#include "engine/platform.h"
#include "engine/store.h"
#include "engine/widgets.h"

void MenuScene::onDebugPressed() {
    // The tap is counted before the comparison, so tap number kDebugTaps itself opens the panel.
    if (++debugTapCount_ != kDebugTaps) return;
    addDebugPanel();
    debugTapCount_ = 0;  // thirty more taps open another panel
}

void MenuScene::addDebugPanel() {
    AdManager* ads = AdManager::GetInstance();
    const std::string text =
        "Banner id: " + ads->GetBannerId() + "\nInterstial ID: " + ads->GetInterstitialId();
    engine::system().showMessageBox(text, "DEMO");
    // Set on each opening, so the first press of the close button turns the flag off.
    engine::store().setBool(kDebugRemoteConfigKey, true);

    const engine::Size window = engine::director().designSize();
    const engine::Size panelSize{500, 208};
    auto panel =
        std::make_shared<engine::ColorLayer>(engine::Color4{255, 255, 255, 255}, panelSize);
    // The panel's corner, not its centre: in a window of 640 x 1136 it spans x 70 to 570 and y 364
    // to 572. Its centre, y 468, is where the text box below is placed, so the two offsets must
    // change together.
    panel->setPosition(0.5f * window.width - 250, 0.5f * window.height - 204);
    addChild(panel);

    auto box = std::make_shared<engine::TextBox>(panelSize * 0.95f, "fonts/Gobold_Regular.ttf", 30);
    box->setBackground("");
    box->setMultiline(true);
    box->setTextColor({105, 100, 80, 255});
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(0.5f * window.width, 0.5f * window.height - 100);
    addChild(box);

    auto close = engine::MenuSpriteItem::make("btn_close_rate_1.png", "btn_close_rate_2.png",
                                              [this](engine::MenuItem& s) { onLoseDebug(s); });
    // The button's menu is a child of the panel, so this is relative to the panel and not to the
    // window.
    close->setPosition(panelSize.width / 2, -100);
    panel->addChild(engine::Menu::make({close}));
}

void MenuScene::onLoseDebug(engine::MenuItem& /*sender*/) {
    auto& store = engine::store();
    // Flips the stored flag; one that was never stored reads as false and becomes true.
    store.setBool(kDebugRemoteConfigKey, !store.getBool(kDebugRemoteConfigKey, false));
}
