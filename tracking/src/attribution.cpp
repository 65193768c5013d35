/*
 * Carries the install attribution from the host to the analytics services and the store. The free
 * function may be called on any thread and only posts a task; the manager's method then runs on
 * the main thread, where it sets the user properties, saves both values and logs "FirstOpen" the
 * first time.
 */
#include "engine/scheduler.h"
#include "engine/store.h"
#include "tracking/tracking_callbacks.h"
#include "tracking/tracking_manager.h"

void TrackingManager::OnConversionDataSuccess(bool isFirstLaunch, const std::string& mediaSource,
                                              const std::string& campaign) {
    (void)isFirstLaunch;  // the stored flag alone decides, so "FirstOpen" happens once
    SetUserProperty("Mediasource", mediaSource);
    SetUserProperty("Campaign", campaign);
    engine::KeyValueStore& store = engine::store();
    store.setString("Mediasource", mediaSource);
    store.setString("Campaign", campaign);
    // A missing flag counts as true, so a fresh store logs the event; later attributions still
    // update the properties.
    if (store.getBool("is_first_open", true)) {
        store.setBool("is_first_open", false);
        LogEventWithParameters("FirstOpen", {{"Mediasource", mediaSource}});
    }
}

namespace tracking {

void onConversionDataSuccess(bool isFirstLaunch, std::string mediaSource, std::string campaign) {
    engine::mainScheduler().performInMainThread(
        [isFirstLaunch, mediaSource = std::move(mediaSource), campaign = std::move(campaign)] {
            TrackingManager::GetInstance()->OnConversionDataSuccess(isFirstLaunch, mediaSource,
                                                                    campaign);
        });
}

}  // namespace tracking
