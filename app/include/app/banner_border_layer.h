// The strip drawn behind the banner ad along the bottom of a screen. Every 10 s it grows with the
// banner and, once per interstitial refresh period across all screens, asks for an interstitial
// to be loaded if none is. Main thread only.
#pragma once

#include <memory>

#include "engine/scene.h"
#include "engine/sprite.h"

class BannerBorderLayer : public engine::Layer {
public:
    static constexpr const char* kPicture = "separated_line_ads.png";
    static constexpr float kCheckInterval = 10.0f;

    // Draws the strip up to `bannerTop`, starts the interstitial clock if needed and the check.
    void show(int bannerTop);
    // Makes the strip sprite for a banner top and adds it.
    void addBannerBorder(int bannerTop);
    // The 10-second check.
    void updateBannerMaxY(float dt);

    int currentBannerTop() const { return bannerTop_; }
    const std::shared_ptr<engine::NineSliceSprite>& strip() const { return strip_; }

    // Wall-clock seconds of the last interstitial check; below 0 until the first strip is shown.
    // Shared by every strip for the life of the process.
    static double lastTimeCheckInterstitial;

private:
    int bannerTop_ = 0;
    std::shared_ptr<engine::NineSliceSprite> strip_;
};

// Stored: the last banner top seen, used before this process has seen a banner.
inline constexpr const char* kLastBannerMaxYKey = "k_last_banner_max_y";
inline constexpr float kDefaultBannerMaxY = -50.0f;
