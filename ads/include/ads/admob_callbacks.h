// The host's ad events, as the ad framework reports them; called on the host's own thread.
// The exported native functions of libblockgame.so convert their arguments and call these; the
// desktop host and the tests call them directly.
#pragma once

#include <atomic>
#include <string>

class AdListener;

// Where the non-value events go; set by AdManager::Initialize. Until then they are dropped.
extern std::atomic<AdListener*> adMobAdListener;

namespace ads {

void onBannerLoaded(std::string unit, std::string adapter);
void onBannerFailedLoaded(std::string unit, int errorCode, std::string errorMessage);
void onBannerOpening(std::string unit, std::string adapter);
void onBannerClosed(std::string unit, std::string adapter);
void onBannerLeavingApplication(std::string unit, std::string adapter);
void onBannerValue(float value, int precisionType, std::string currencyCode, std::string unit,
                   std::string adapter);
void onInterstitialLoaded(std::string unit, std::string adapter);
void onInterstitialFailedLoaded(std::string unit, int errorCode, std::string errorMessage);
void onInterstitialOpening(std::string unit, std::string adapter);
void onInterstitialClosed(std::string unit, std::string adapter);
void onInterstitialLeavingApplication(std::string unit, std::string adapter);
void onInterstitialValue(float value, int precisionType, std::string currencyCode, std::string unit,
                         std::string adapter);

}  // namespace ads
