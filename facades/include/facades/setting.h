// The player's choices and a few shared flags, stored at once on every change, and the one
// routine through which every sound of the game is played.
#pragma once

#include <cstdint>
#include <string>

#include <rules/color.h>

#include "engine/singleton.h"

struct Color4B {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color4B&) const = default;
};

using THEME_TYPE = std::int32_t;

class Setting {
public:
    static Setting* getInstance() { return mInstance.get(); }

    bool isMusicBackgroundEnable() const { return musicBackground_; }
    bool isSoundEffectEnable() const { return soundEffect_; }
    THEME_TYPE getThemeType() const { return themeType_; }
    // The ghost and line glow under a dragged piece; off gives the plain board of old.
    bool isLandingPreviewEnable() const { return landingPreview_; }

    void setEnableMusicBackground(bool on);
    void setEnableSoundEffect(bool on);
    void setThemeType(THEME_TYPE type);
    void setRated(bool rated);
    void setEnableLandingPreview(bool on);
    void lazySaveSetting();

    std::string appVersion() const;
    void setAppVersion(const std::string& version);

    void playEffect(const std::string& file);

    static Color4B getColorBackground() { return {30, 14, 3, 255}; }
    static Color3B getColorLabel() { return {240, 240, 240}; }
    static Color3B getBoardColor() { return {230, 230, 230}; }

    bool bestScorePassed = false;
    bool rated = false;

    // Tests only: forget the singleton so the next getInstance() loads from the store again.
    static void resetInstanceForTesting() { mInstance.reset(); }

private:
    Setting() = default;
    void save();

    bool musicBackground_ = true;
    bool soundEffect_ = true;
    THEME_TYPE themeType_ = 0;
    bool landingPreview_ = true;
    static engine::Singleton<Setting> mInstance;
};
