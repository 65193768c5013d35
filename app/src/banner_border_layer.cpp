#include "app/banner_border_layer.h"

#include <algorithm>

#include "ads/ad_manager.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "host/pelvon_utility.h"

double BannerBorderLayer::lastTimeCheckInterstitial = -1.0;

void BannerBorderLayer::show(int bannerTop) {
    addBannerBorder(bannerTop);
    bannerTop_ = bannerTop;
    if (lastTimeCheckInterstitial < 0) lastTimeCheckInterstitial = engine::clock().now();
    schedule(
        "updateBannerMaxY", [this](float dt) { updateBannerMaxY(dt); }, kCheckInterval);
}

void BannerBorderLayer::addBannerBorder(int bannerTop) {
    // The picture's rectangle and cap insets are given in its pixels.
    const float cs = engine::director().contentScaleFactor();
    strip_ = engine::NineSliceSprite::fromFile(kPicture, engine::Rect(0, 0, 60 / cs, 60 / cs),
                                               engine::Rect(5 / cs, 30 / cs, 45 / cs, 20 / cs));
    const engine::Size visible = engine::director().designSize();
    const float height = static_cast<float>(bannerTop) + 15;
    // Without a banner the strip has no height at all (a negative size would draw upside down).
    strip_->setContentSize({visible.width + 30, std::max(0.0f, height)});
    strip_->setAnchorPoint({0.5f, 1.0f});
    strip_->setPosition(visible.width / 2, height);
    addChild(strip_);
}

void BannerBorderLayer::updateBannerMaxY(float /*dt*/) {
    AdManager* ads = AdManager::GetInstance();
    const int bannerTop = ads->GetBannerMaxY();
    // The strip only grows: a banner that shrinks or goes away leaves it as it was.
    if (bannerTop > bannerTop_) {
        bannerTop_ = bannerTop;
        if (strip_) removeChild(strip_, true);
        addBannerBorder(bannerTop);
    }

    const double now = engine::clock().now();
    if (now - lastTimeCheckInterstitial >= PelvonUtility::getInterstitialRefreshRate()) {
        if (!ads->IsInterstitialLoaded()) ads->LoadInterstitial();
        lastTimeCheckInterstitial = now;
    }
}
