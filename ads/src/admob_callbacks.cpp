/*
 * Passes the host's ad events to the AdListener held in adMobAdListener, on the thread that calls
 * in. Loading, opening, closing and leaving events go through forward, which drops them while no
 * listener is registered. The two value events go through valueTarget instead, which falls back to
 * the AdManager singleton so that a paid impression is still counted and logged. Strings arrive by
 * value and are moved along, so each function uses its arguments once.
 */
#include "ads/admob_callbacks.h"

#include "ads/ad_manager.h"

// Atomic because the manager sets and clears it while the host thread reads it. It starts as null,
// the state in which events are dropped.
std::atomic<AdListener*> adMobAdListener{nullptr};

namespace {
// Value events reach a manager even before Initialize (a fresh, uninitialised one).
AdListener& valueTarget() {
    // Loaded once into a local, so the null test and the use see the same pointer even if the
    // manager unregisters in between.
    AdListener* listener = adMobAdListener.load();
    return listener ? *listener : *AdManager::GetInstance();
}
}  // namespace

namespace ads {

// The other events are dropped until the manager is initialised.
template <typename F>
void forward(F&& deliver) {
    // `deliver` runs before forward returns, which is what allows the callers' lambdas to capture
    // their parameters by reference and move from them.
    if (AdListener* listener = adMobAdListener.load()) deliver(*listener);
}

void onBannerLoaded(std::string unit, std::string adapter) {
    forward([&](AdListener& l) { l.OnBannerLoaded(std::move(unit), std::move(adapter)); });
}
void onBannerFailedLoaded(std::string unit, int errorCode, std::string errorMessage) {
    // The error code is passed unfiltered, including no-fill and cancelled; logLoadFailure decides
    // what is worth an analytics event.
    forward([&](AdListener& l) {
        l.OnBannerFailedLoaded(std::move(unit), errorCode, std::move(errorMessage));
    });
}
void onBannerOpening(std::string unit, std::string adapter) {
    forward([&](AdListener& l) { l.OnBannerOpening(std::move(unit), std::move(adapter)); });
}
void onBannerClosed(std::string unit, std::string adapter) {
    forward([&](AdListener& l) { l.OnBannerClosed(std::move(unit), std::move(adapter)); });
}
void onBannerLeavingApplication(std::string unit, std::string adapter) {
    forward(
        [&](AdListener& l) { l.OnBannerLeavingApplication(std::move(unit), std::move(adapter)); });
}
void onBannerValue(float value, int precisionType, std::string currencyCode, std::string unit,
                   std::string adapter) {
    valueTarget().OnBannerValue(value, precisionType, std::move(currencyCode), std::move(unit),
                                std::move(adapter));
}
void onInterstitialLoaded(std::string unit, std::string adapter) {
    forward([&](AdListener& l) { l.OnInterstitialLoaded(std::move(unit), std::move(adapter)); });
}
void onInterstitialFailedLoaded(std::string unit, int errorCode, std::string errorMessage) {
    forward([&](AdListener& l) {
        l.OnInterstitialFailedLoaded(std::move(unit), errorCode, std::move(errorMessage));
    });
}
void onInterstitialOpening(std::string unit, std::string adapter) {
    forward([&](AdListener& l) { l.OnInterstitialOpening(std::move(unit), std::move(adapter)); });
}
void onInterstitialClosed(std::string unit, std::string adapter) {
    forward([&](AdListener& l) { l.OnInterstitialClosed(std::move(unit), std::move(adapter)); });
}
void onInterstitialLeavingApplication(std::string unit, std::string adapter) {
    forward([&](AdListener& l) {
        l.OnInterstitialLeavingApplication(std::move(unit), std::move(adapter));
    });
}
void onInterstitialValue(float value, int precisionType, std::string currencyCode, std::string unit,
                         std::string adapter) {
    // Uses valueTarget like the banner's value event, so the two paid formats behave alike before
    // Initialize.
    valueTarget().OnInterstitialValue(value, precisionType, std::move(currencyCode),
                                      std::move(unit), std::move(adapter));
}

}  // namespace ads
