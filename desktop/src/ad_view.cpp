/*
 * Draws the simulated ads as two overlays, a banner strip and a full-screen card. The presenter's
 * functions only set flags; sync() turns the flags into shown or hidden overlays, whose nodes come
 * from buildBanner() and buildCard(). Closing goes the other way: the card's listeners call
 * closeCard(), which clears the flag and tells the framework.
 */
#include "ad_view.h"

#include <ads/ad_manager.h>
#include <engine/director.h>
#include <engine/input.h>
#include <engine/label.h>
#include <engine/scene.h>

namespace desktop {

namespace {

constexpr int kBannerZ = 100000;
// Higher than the banner, so the card covers it.
constexpr int kCardZ = 100002;
constexpr const char* kFont = "fonts/RobotoSlab-Bold.ttf";

// With the anchor in the label's middle, `at` is the centre of the text and not its corner.
std::shared_ptr<engine::Label> centredLabel(const std::string& text, float size,
                                            engine::Color4 color, engine::Vec2 at) {
    auto label = engine::Label::make(kFont, size, text);
    label->setTextColor(color);
    label->setAlignment(engine::TextAlign::Center);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at);
    return label;
}

}  // namespace

// The builders capture `this` and read the members when they run, so the banner is made with the
// height known at that moment.
AdView::AdView()
    : banner_(kBannerZ, [this] { return buildBanner(); }),
      card_(kCardZ, [this] { return buildCard(); }) {}

desktop_host::AdPresenter AdView::presenter() {
    desktop_host::AdPresenter p;
    p.showBanner = [this](bool visible) { bannerShown_ = visible; };
    p.showInterstitialCard = [this] { cardShowing_ = true; };
    return p;
}

void AdView::sync() {
    // The ad manager is asked only while the banner is shown. The answer can still be 0 then,
    // before the banner has loaded, and the strip stays hidden.
    const int height = bannerShown_ ? AdManager::GetInstance()->GetBannerMaxY() : 0;
    if (height != bannerHeight_) {
        bannerHeight_ = height;
        // The strip and its text are sized for one height, so a node built for the old height
        // cannot be kept.
        banner_.invalidate();
    }
    if (bannerHeight_ > 0) {
        banner_.show();
    } else {
        banner_.hide();
    }
    if (cardShowing_) {
        card_.show();
    } else {
        card_.hide();
    }
}

engine::Vec2 AdView::cardCentre() const {
    const engine::Size size = engine::director().designSize();
    return {size.width / 2, size.height / 2};
}

void AdView::closeCard() {
    // A second click or key release before the next sync() ends here, so the framework is told
    // once per card.
    if (!cardShowing_) return;
    // The node goes at the next sync(): this may run inside the card's own touch listener.
    cardShowing_ = false;
    if (framework_) framework_->closeInterstitial();
}

std::shared_ptr<engine::Node> AdView::buildBanner() {
    const engine::Size size = engine::director().designSize();
    const float h = static_cast<float>(bannerHeight_);
    auto strip = std::make_shared<engine::ColorLayer>(engine::Color4{38, 44, 56, 255},
                                                      engine::Size{size.width, h});
    // The text follows the strip: at a height of 100 the font size is 40 and the centre lies at
    // 50.
    strip->addChild(
        centredLabel("Test ad banner", h * 0.4f, {230, 230, 230, 255}, {size.width / 2, h / 2}));
    return strip;
}

std::shared_ptr<engine::Node> AdView::buildCard() {
    const engine::Size size = engine::director().designSize();
    auto shade = std::make_shared<engine::ColorLayer>(engine::Color4{0, 0, 0, 230}, size);
    // Offsets of 0.1 and 0.2 centre a card of 0.8 by 0.6: on a 1000 by 2000 design it measures 800
    // by 1200 and starts at (100, 400).
    auto card = std::make_shared<engine::ColorLayer>(
        engine::Color4{245, 240, 228, 255}, engine::Size{size.width * 0.8f, size.height * 0.6f});
    card->setPosition(size.width * 0.1f, size.height * 0.2f);
    shade->addChild(card);
    const engine::Vec2 middle = cardCentre();
    shade->addChild(
        centredLabel("Test interstitial", 48, {75, 37, 16, 255}, middle + engine::Vec2{0, 60}));
    shade->addChild(
        centredLabel("Click to close", 30, {64, 30, 12, 255}, middle - engine::Vec2{0, 40}));
    // The card takes every touch, as a full-screen ad does.
    auto touch = std::make_shared<engine::TouchListener>();
    touch->swallow = true;
    // Claims the touch at its start; the card closes only when the touch ends.
    touch->onBegan = [](const engine::Touch&) { return true; };
    touch->onEnded = [this](const engine::Touch&) { closeCard(); };
    shade->addTouchListener(touch);
    auto keys = std::make_shared<engine::KeyListener>();
    // The card is the screen now: its Escape closes it and is nobody else's back press.
    keys->onPressed = [](int) { return true; };
    keys->onReleased = [this](int code) {
        if (code == engine::keys::kBack) closeCard();
        return true;
    };
    shade->addKeyListener(keys);
    return shade;
}

}  // namespace desktop
