// Starts the one-off country lookup and keeps what it finds.
#include "engine/store.h"
#include "tracking/country_lookup.h"
#include "tracking/tracking_manager.h"

void TrackingManager::getCountryByAPI() {
    // Once a lookup has succeeded the answer is kept for the installation.
    if (!engine::store().getString("ip_api_my_country", "").empty()) return;
    tracking::requestCountry([this](const std::string& country) { onCountryFound(country); });
}
