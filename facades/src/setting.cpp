/*
 * Keeps the player's settings in one shared object, filled from the store when the instance is
 * created. Each setter changes its field and then saves the whole set, while the application
 * version bypasses the object and goes straight to the store.
 */
#include "facades/setting.h"

#include "engine/audio.h"
#include "engine/store.h"

namespace {

// Stored values are found by these strings, so changing one makes a saved setting fall back to its
// default.
constexpr const char* kMusicBackground = "key_setting_music_background";
constexpr const char* kSoundEffect = "key_setting_sound_effect";
constexpr const char* kThemeType = "key_setting_theme_type";
constexpr const char* kRated = "key_is_rated";
constexpr const char* kLandingPreview = "key_setting_landing_preview";
constexpr const char* kAppVersion = "key_new_app_version";

}  // namespace

// constinit rules out dynamic initialisation, so this definition does not read the store during
// static start-up.
constinit engine::Singleton<Setting> Setting::mInstance{[] {
    auto* setting = new Setting();
    auto& store = engine::store();
    setting->musicBackground_ = store.getBool(kMusicBackground, true);
    setting->soundEffect_ = store.getBool(kSoundEffect, true);
    setting->themeType_ = store.getInt(kThemeType, 0);
    setting->rated = store.getBool(kRated, false);
    setting->landingPreview_ = store.getBool(kLandingPreview, true);
    // Not among the saved fields, so it is false again in each new process.
    setting->bestScorePassed = false;
    return setting;
}};

void Setting::setEnableMusicBackground(bool on) {
    musicBackground_ = on;
    save();
}

void Setting::setEnableSoundEffect(bool on) {
    soundEffect_ = on;
    save();
}

void Setting::setThemeType(THEME_TYPE type) {
    themeType_ = type;
    save();
}

void Setting::setRated(bool value) {
    rated = value;
    save();
}

void Setting::setEnableLandingPreview(bool on) {
    landingPreview_ = on;
    save();
}

// Saves at once, like the setters; nothing is deferred.
void Setting::lazySaveSetting() {
    save();
}

// Every field, every time, flushed at once: a change must survive the process being killed.
void Setting::save() {
    auto& store = engine::store();
    store.setBool(kMusicBackground, musicBackground_);
    store.setBool(kSoundEffect, soundEffect_);
    store.setInt(kThemeType, themeType_);
    store.setBool(kRated, rated);
    store.setBool(kLandingPreview, landingPreview_);
    store.flush();
}

std::string Setting::appVersion() const {
    // Gives "0" until setAppVersion() has stored a version.
    return engine::store().getString(kAppVersion, "0");
}

void Setting::setAppVersion(const std::string& version) {
    engine::store().setString(kAppVersion, version);
    engine::store().flush();
}

// The one sound switch mutes every effect; the second switch is stored but read by no one.
void Setting::playEffect(const std::string& file) {
    if (!musicBackground_) return;
    engine::audio().playEffect(file, false, 1.0f);
}
