// The fixture of the ad suites that listen: tracking started in a known country, a join date
// stored, and an ad manager telling a recording listener.
#pragma once

#include "ads/ad_manager.h"
#include "engine/store.h"
#include "recording_ad_listener.h"
#include "services_fixture.h"
#include "tracking/tracking_manager.h"

namespace services_test {

class ListenedAdTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        engine::store().setString("ip_api_my_country", "Chile");
        TrackingManager::GetInstance()->Initialize();
        storeJoinDate();
        manager.Initialize(&listener);
    }

    RecordingAdListener listener;
    AdManager manager;
};

}  // namespace services_test
