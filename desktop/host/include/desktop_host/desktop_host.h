// The whole desktop host side that draws nothing: analytics log, remote configuration, the ad
// framework and the advertising identifier, registered with the local host for as long as this
// object lives.
#pragma once

#include <filesystem>

#include "desktop_host/ad_framework.h"
#include "desktop_host/advertising_id.h"
#include "desktop_host/analytics_log.h"
#include "desktop_host/remote_config_host.h"

namespace desktop_host {

class DesktopHost {
public:
    DesktopHost(const std::filesystem::path& dataDir, AdFrameworkOptions adOptions = {},
                AdPresenter presenter = {})
        : analytics_(dataDir),
          remoteConfig_(dataDir),
          ads_(std::move(adOptions), std::move(presenter)),
          advertisingId_(dataDir) {}

    AnalyticsLog& analytics() { return analytics_; }
    RemoteConfigHost& remoteConfig() { return remoteConfig_; }
    SimulatedAdFramework& ads() { return ads_; }
    const AdvertisingId& advertisingId() const { return advertisingId_; }

private:
    AnalyticsLog analytics_;
    RemoteConfigHost remoteConfig_;
    SimulatedAdFramework ads_;
    AdvertisingId advertisingId_;
};

}  // namespace desktop_host
