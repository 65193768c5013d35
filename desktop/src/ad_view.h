// What the player sees of the desktop ad framework: the banner strip along the bottom (as tall
// as the ad manager says the banner is) and the full-screen interstitial card, which closes on
// a click or the back key. The framework calls the presenter on the main thread; sync() runs
// once per frame and keeps both on the running scene.
#pragma once

#include <optional>

#include <desktop_host/ad_framework.h>
#include <engine/geometry.h>

#include "scene_overlay.h"

namespace desktop {

class AdView {
public:
    AdView();
    AdView(const AdView&) = delete;
    AdView& operator=(const AdView&) = delete;

    // The presenter to hand to the framework; it must not outlive this view.
    desktop_host::AdPresenter presenter();
    // The framework that is told when the player closes the card.
    void setFramework(desktop_host::SimulatedAdFramework* framework) { framework_ = framework; }

    void sync();
    bool cardShowing() const { return cardShowing_; }
    bool bannerDrawn() const { return bannerHeight_ > 0; }
    // Where a click closes the card (its middle).
    engine::Vec2 cardCentre() const;
    void closeCard();

private:
    std::shared_ptr<engine::Node> buildBanner();
    std::shared_ptr<engine::Node> buildCard();

    desktop_host::SimulatedAdFramework* framework_ = nullptr;
    bool bannerShown_ = false;
    bool cardShowing_ = false;
    int bannerHeight_ = 0;
    SceneOverlay banner_;
    SceneOverlay card_;
};

}  // namespace desktop
