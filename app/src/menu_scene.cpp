/*
 * Builds the menu layer and turns taps, clicks and keys on it into a game start, the statistics,
 * the rate popup, sharing or the settings. The constructor lays out the picture and buttons, then
 * adds the key listener, the focus ring and the banner strip. Three flags tie the handlers
 * together: popupOpen_, settingsOpen_ and starting_ each shut the focus ring's gate, and the first
 * two also stop a second popup or settings card. The game and statistics scenes come from the
 * factories in Screens, so an empty factory ends in a log line and the menu stays.
 */
#include "app/menu_scene.h"

#include <algorithm>
#include <random>

#include <blockgame/build_settings.h>

#include "ads/ad_manager.h"
#include "app/loading_static_scene.h"
#include "app/my_helper.h"
#include "app/popup_rate.h"
#include "app/screens.h"
#include "app/settings_screen.h"
#include "app/splash_scene.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/store.h"
#include "facades/setting.h"
#include "facades/share.h"
#include "facades/utility.h"
#include "host/host_bridge.h"
#include "menu_keys_line.h"
#include "tracking/tracking_manager.h"

namespace {

constexpr const char* kButtonSound = "button_selected.wav";

std::shared_ptr<engine::MenuSpriteItem> item(const char* normal, const char* selected,
                                             engine::MenuItem::Callback cb) {
    return engine::MenuSpriteItem::make(normal, selected, std::move(cb));
}

}  // namespace

std::shared_ptr<engine::Scene> MenuScene::createScene() {
    auto scene = std::make_shared<engine::Scene>();
    // The layer is built before ShowBanner is called, so addBannerBorder in its constructor may
    // find no banner height yet and then falls back on the stored one.
    scene->addChild(std::make_shared<MenuScene>());
    AdManager::GetInstance()->ShowBanner();
    return scene;
}

MenuScene::MenuScene() {
    // Read before createMenu, which lifts the bottom row by this padding. createMenu in turn has
    // to run before addMenuFocus, as the ring takes the buttons it makes.
    safeBottom_ = static_cast<int>(Utility::getSafeZoneBottomPadding());
    popupOpen_ = false;
    TrackingManager::GetInstance()->SetCurrentSceneName(kSceneName);
    createMenu();

    auto keys = std::make_shared<engine::KeyListener>();
    keys->onReleased = [this](int keyCode) { return onKeyReleased(keyCode); };
    addKeyListener(keys);
    addMenuFocus();

    MyHelper::addBannerBorder(this);
}

void MenuScene::createMenu() {
    const engine::Size visible = engine::director().designSize();
    const float w = visible.width;
    const float h = visible.height;
    // The band is the room kept free at the bottom: 11.5% of the height, at least 110, plus the
    // safe zone and 60 more if there is one. For h = 1000 it is 115, and with a padding of 34 it
    // is 209; for h = 900 the share is 103.5, so 110 is used.
    float band = std::max(0.115f * h, 110.0f);
    if (safeBottom_ > 0) band += static_cast<float>(safeBottom_) + 60;

    background_ = engine::Sprite::fromFile("img4x/bg/bg_home.jpg");
    background_->setAnchorPoint({0, 0});
    background_->setPosition(0, 0);
    const engine::Size picture = background_->contentSize();
    // The larger of the two ratios makes the picture cover the whole view, with the surplus
    // running off the top or right, as it is anchored bottom left. A 640x1136 picture on a
    // 768x1136 view gets max(1.2, 1) = 1.2. The size check avoids a division by zero when the
    // picture has no size.
    if (picture.width > 0 && picture.height > 0) {
        background_->setScale(std::max(w / picture.width, h / picture.height));
    }
    addChild(background_);

    title_ = engine::Button::make("title.png", "title.png", "title.png");
    title_->setPosition(0.5f * w, 0.8f * h);
    // All three states share one picture, so with the zoom off a press on the title shows no
    // visible change.
    title_->setPressedZoom(false);
    title_->setOnClick([this](engine::Widget&) { onDebugPressed(); });
    addChild(title_);

    play_ = item("btn_single_player.png", "btn_single_player_touched.png",
                 [this](engine::MenuItem& s) { onPlay(s); });
    play_->setPosition(0.5f * w, 0.5f * h + 10);
    statistics_ = item("btn_static.png", "btn_static_touched.png",
                       [this](engine::MenuItem& s) { onRank(s); });
    statistics_->setPosition(0.5f * w - 170, band + 93);
    rate_ = item("feedback.png", "feedback_touch.png", [this](engine::MenuItem& s) { onRate(s); });
    rate_->setPosition(0.5f * w, band + 93);
    share_ =
        item("btn_share.png", "btn_share_touched.png", [this](engine::MenuItem& s) { onShare(s); });
    share_->setPosition(0.5f * w + 170, band + 93);

    settings_ = engine::MenuSpriteItem::make(
        "btn_settings.png", "btn_settings_touched.png",
        [this](engine::MenuItem& s) { onSettings(s); }, engine::PictureSource::File);
    settings_->setPosition(0.5f * w, 0.5f * h - 130);

    auto menu = engine::Menu::make({play_, settings_, statistics_, rate_, share_});
    menu->setPosition(0, 0);
    addChild(menu);

    // The small buttons have their centres at band + 93 and this line sits 92 above them: with
    // band = 115 they are at 208 and the line at 300.
    addMenuKeysLine(*this, band + 93 + 92);
}

void MenuScene::onPlay(engine::MenuItem& /*sender*/) {
    // Shuts the focus ring's gate at once, so Enter cannot start a second game while the delay
    // below runs.
    starting_ = true;
    Setting::getInstance()->playEffect(kButtonSound);
    LoadingStaticScene::showLoadingScene();
    // Both ends are included, so the wait is between 1.00 and 1.50 seconds; a draw of 137 waits
    // 1.37.
    const int hundredths = std::uniform_int_distribution<int>(100, 150)(engine::randomEngine());
    runAction(engine::actions::sequence({
        engine::actions::delay(static_cast<float>(hundredths) / 100.0f),
        engine::actions::call([] {
            // The save flag is read when the delay is over, not at the press. It picks the
            // factory, and both an empty factory and one that returns null lead to the log line
            // below.
            const bool saved = engine::store().getBool(kSaveGameDataKey, false);
            auto& factory = saved ? Screens::get().resumedGame : Screens::get().newGame;
            auto scene = factory ? factory() : nullptr;
            if (!scene) {
                engine::logLine("menu: no game scene to start");
                return;
            }
            // The loading overlay covers the change; no transition.
            engine::director().replaceScene(scene);
        }),
    }));
}

void MenuScene::onRank(engine::MenuItem& /*sender*/) {
    Setting::getInstance()->playEffect(kButtonSound);
    auto& factory = Screens::get().statistics;
    auto scene = factory ? factory() : nullptr;
    if (!scene) {
        engine::logLine("menu: no statistics screen to show");
        return;
    }
    // Pushed, not replaced as in onPlay: the menu stays on the stack underneath and is there again
    // when the statistics screen is popped.
    engine::director().pushScene(scene);
}

void MenuScene::onRate(engine::MenuItem& /*sender*/) {
    Setting::getInstance()->playEffect(kButtonSound);
    if (popupOpen_) return;  // one popup at a time
    popup_ = std::make_shared<PopupRate>();
    // Runs at the end of the popup's closing animation, from inside the popup itself. Dropping
    // popup_ here is possible because hidePopup holds its own reference until it is done.
    popup_->setOnClosed([this] {
        popupOpen_ = false;
        popup_.reset();
    });
    // Above the banner strip: the popup is modal.
    addChild(popup_, 2001);
    // kSceneName is what the popup reports to tracking again when it closes. The true opens the
    // feedback form straight away, without the yes or no question.
    popup_->showPopup(true, kSceneName);
    popupOpen_ = true;
}

void MenuScene::onShare(engine::MenuItem& /*sender*/) {
    Setting::getInstance()->playEffect(kButtonSound);
    Share::shareContent(kShareTitle, blockgame::settings::kStoreLink);
}

bool MenuScene::onKeyReleased(int keyCode) {
    // While a popup is open the key release closes it and is used up, so it does not also count as
    // a first step towards leaving the app.
    if (popupOpen_) {
        if (popup_) popup_->hidePopup();
        popupOpen_ = false;
        return true;
    }
    if (keyCode != engine::keys::kBack) return false;
    // Leaving takes two releases of the back key: the first sets exitPending_ and notifies the
    // host, a later one finds the flag set and ends the director.
    if (exitPending_) {
        engine::director().end();
        return true;
    }
    exitPending_ = true;
    NotifyLeavingApp();
    return true;
}

void MenuScene::addMenuFocus() {
    focus_ = engine::FocusRing::make();
    // PLAY first: Enter or Space plays before any other key was touched.
    for (const auto& target : {play_, settings_, statistics_, rate_, share_}) focus_->add(target);
    // A popup or the settings over the menu keep the keys; one press starts one game.
    focus_->setGate([this] { return !popupOpen_ && !starting_ && !settingsOpen_; });
    // Above the menu's own children, but below the banner strip at 2000 and the popup at 2001.
    addChild(focus_, 1000);
}

void MenuScene::onSettings(engine::MenuItem& /*sender*/) {
    // Checked before the sound, so a press that is ignored is silent as well. The flag is set
    // before the card opens and cleared by the callback the card runs once it has been removed.
    if (popupOpen_ || settingsOpen_) return;
    Setting::getInstance()->playEffect(kButtonSound);
    settingsOpen_ = true;
    SettingsScreen::open(*this, [this] { settingsOpen_ = false; });
}

void MenuScene::NotifyLeavingApp() {
    HostBridge::jniCommonVoidCall("NotifyLeaving", HostBridge::appClassPath("AppActivity"));
}
