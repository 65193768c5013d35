/*
 * Requests the ad settings, stores the answer and passes the resulting ad unit ids to the handler.
 * LoadRemoteConfig sends the request, and the answer returns on the main thread to
 * onRemoteConfigReceived, which applies either the received values or the defaults. Both paths end
 * in onRemoteConfigApplied, which reads the store and not the answer, so values from an earlier
 * success still serve after a failed fetch. The handler has to be set before an answer arrives, or
 * the ids go nowhere.
 */
#include "remoteconfig/remote_config_manager.h"

#include <blockgame/build_settings.h>

#include "engine/log.h"
#include "engine/store.h"
#include "host/pelvon_utility.h"
#include "remoteconfig/firebase_remote_config.h"

namespace {

constexpr int kText = 1;
constexpr int kNumber = 3;
constexpr int kYesNo = 4;
constexpr int kNeverAdaptive = 99999;  // days; no answer yet means no adaptive banner

// A missing key and a value of another type both give an empty string, which applyRemoteConfig
// takes as no id.
std::string text(const engine::ValueMap& values, const std::string& key) {
    auto it = values.find(key);
    return it != values.end() && it->second.type() == engine::Value::Type::String
               ? it->second.asString()
               : std::string();
}

int number(const engine::ValueMap& values, const std::string& key) {
    auto it = values.find(key);
    return it == values.end() ? 0 : it->second.asInt();
}

bool yesNo(const engine::ValueMap& values, const std::string& key) {
    auto it = values.find(key);
    return it != values.end() && it->second.asBool();
}

}  // namespace

// constinit makes this ready before any dynamic initialisation, so GetInstance() does not depend
// on the order of static constructors.
constinit engine::Singleton<RemoteConfigManager> RemoteConfigManager::_instance;

// The listener may be null and is not owned, so it must outlive its use here. A missing handler is
// only logged; the host helper is still initialised.
void RemoteConfigManager::Initialize(RemoteConfigListener* newListener) {
    listener = newListener;
    if (!adUnitHandler) {
        // Without it the ads would never learn their unit ids, and nothing would say why.
        engine::logLine(
            "remote config: no ad unit handler set, the ads will get no unit ids; call "
            "SetAdUnitHandler() (installPelvonServices() does) before Initialize()");
    }
    FirebaseRemoteConfig::Initialize();
}

std::map<std::string, int> RemoteConfigManager::defaultRequest() {
    return {{"admob_banner_id_android", kText},
            {"admob_interstitial_id_android", kText},
            {"banner_format", kText},
            {"use_padding_banner", kYesNo},
            {"padding_banner_x_value", kNumber},
            {"padding_banner_y_value", kNumber},
            {"days_to_show_adaptive_banner", kNumber},
            {"adaptive_banner_width", kNumber},
            {"show_interstitial_after_minimized", kYesNo},
            {"interstitial_refresh_rate", kNumber},
            {"interstitial_refresh_rate_no_wifi", kNumber},
            {"interstitial_max_cache_duration", kNumber}};
}

void RemoteConfigManager::LoadRemoteConfig(bool flag) {
    std::map<std::string, int> request = defaultRequest();
    if (listener) {
        // Extra keys are merged last, so a listener that names a default key replaces its type
        // code.
        for (const auto& [key, type] : listener->GetExtraRemoteConfigKeys()) request[key] = type;
    }
    // The callback captures this manager, which must therefore live until the answer has come.
    // Another load before then replaces the callback.
    FirebaseRemoteConfig::LoadRemoteConfig(
        request,
        [this](bool success, bool secondFlag, engine::ValueMap values) {
            onRemoteConfigReceived(success, secondFlag, values);
        },
        flag);
}

void RemoteConfigManager::onRemoteConfigReceived(bool success, bool secondFlag,
                                                 const engine::ValueMap& values) {
    if (success) {
        applyRemoteConfig(values);
    } else {
        applyDefaultValuesIfNeeded();
    }
    // Told last, so the listener finds the store and the ad unit ids already updated. After a
    // failure it still receives the values as they came, not the defaults.
    if (listener) listener->OnRemoteConfigResult(success, secondFlag, values);
}

void RemoteConfigManager::applyRemoteConfig(engine::ValueMap values) {
    engine::KeyValueStore& store = engine::store();
    for (const char* key : {"admob_banner_id_android", "admob_interstitial_id_android"}) {
        const std::string id = text(values, key);
        // An answer without an id leaves the stored one in place. The flags and numbers below are
        // overwritten even when the answer lacks them, with false or 0.
        if (!id.empty()) store.setString(key, id);
    }
    store.setBool("use_padding_banner", yesNo(values, "use_padding_banner"));
    for (const char* key : {"padding_banner_x_value", "padding_banner_y_value",
                            "adaptive_banner_width", "days_to_show_adaptive_banner"}) {
        store.setInt(key, number(values, key));
    }
    store.setBool("show_interstitial_after_minimized",
                  yesNo(values, "show_interstitial_after_minimized"));
    for (const char* key : {"interstitial_refresh_rate", "interstitial_refresh_rate_no_wifi",
                            "interstitial_max_cache_duration"}) {
        store.setInt(key, number(values, key));
    }
    // From now on a failed fetch leaves the stored values alone, because
    // applyDefaultValuesIfNeeded checks this mark. It is set before the flush so that it is
    // written out with them.
    store.setBool("is_first_config_loaded", true);
    store.flush();
    onRemoteConfigApplied();
}

void RemoteConfigManager::applyDefaultValuesIfNeeded() {
    engine::KeyValueStore& store = engine::store();
    if (!store.getBool("is_first_config_loaded", false)) {
        // Not flushed and not marked loaded: a later answer still counts as the first.
        store.setString("admob_banner_id_android", blockgame::settings::kDefaultBannerAdUnitId);
        store.setString("admob_interstitial_id_android",
                        blockgame::settings::kDefaultInterstitialAdUnitId);
        store.setBool("use_padding_banner", true);
        store.setInt("padding_banner_x_value", 10);
        store.setInt("padding_banner_y_value", 10);
    }
    // Runs even when no defaults were written, so the ads get their ids from the store after a
    // failure too.
    onRemoteConfigApplied();
}

void RemoteConfigManager::onRemoteConfigApplied() {
    engine::KeyValueStore& store = engine::store();
    const int days = store.getInt("days_to_show_adaptive_banner", kNeverAdaptive);
    // With 7 stored, the adaptive banner starts on day 7. A stored 0 turns it on at once, while a
    // key never stored reads as 99999 and keeps it off.
    store.setBool("use_adaptive_banner", PelvonUtility::getDaysSinceFirstOpen() >= days);
    const std::string banner =
        store.getString("admob_banner_id_android", blockgame::settings::kDefaultBannerAdUnitId);
    const std::string interstitial = store.getString(
        "admob_interstitial_id_android", blockgame::settings::kDefaultInterstitialAdUnitId);
    if (adUnitHandler) adUnitHandler(banner, interstitial);
    // Needs the rates already in the store: it reads them back, applies the lower bounds and
    // passes the cache duration to the services.
    PelvonUtility::updateInterstitialConfigs();
}

std::string RemoteConfigManager::GetTokenRemoteConfig() {
    return FirebaseRemoteConfig::GetTokenRemoteConfig();
}
