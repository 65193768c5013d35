/*
 * Sets the background music and the ad mute together, so ads are muted whenever music is off.
 */
#include "app/sound_switch.h"

#include <ads/ad_manager.h>
#include <facades/setting.h>

bool setSoundOn(bool on) {
    Setting::getInstance()->setEnableMusicBackground(on);
    AdManager::GetInstance()->SetMute(!on);
    return on;
}

bool switchSound() {
    return setSoundOn(!Setting::getInstance()->isMusicBackgroundEnable());
}
