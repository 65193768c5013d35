// The twelve ad events, banner first, then interstitial. `unit` is the ad unit id and `adapter`
// the class name of the mediation adapter that served the ad.
#pragma once

#include <string>

enum BannerPosition : int { kBannerPositionBottom = 0 };

class AdListener {
public:
    virtual void OnBannerLoaded(std::string unit, std::string adapter) = 0;
    virtual void OnBannerFailedLoaded(std::string unit, int errorCode,
                                      std::string errorMessage) = 0;
    virtual void OnBannerOpening(std::string unit, std::string adapter) = 0;
    virtual void OnBannerClosed(std::string unit, std::string adapter) = 0;
    virtual void OnBannerLeavingApplication(std::string unit, std::string adapter) = 0;
    virtual void OnBannerValue(float value, int precisionType, std::string currencyCode,
                               std::string unit, std::string adapter) = 0;
    virtual void OnInterstitialLoaded(std::string unit, std::string adapter) = 0;
    virtual void OnInterstitialFailedLoaded(std::string unit, int errorCode,
                                            std::string errorMessage) = 0;
    virtual void OnInterstitialOpening(std::string unit, std::string adapter) = 0;
    virtual void OnInterstitialClosed(std::string unit, std::string adapter) = 0;
    virtual void OnInterstitialLeavingApplication(std::string unit, std::string adapter) = 0;
    virtual void OnInterstitialValue(float value, int precisionType, std::string currencyCode,
                                     std::string unit, std::string adapter) = 0;

protected:
    ~AdListener() = default;  // listeners are never deleted through this interface
};
