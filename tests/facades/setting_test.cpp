// The player's settings: defaults, every change on disk at once, and the one sound switch.
#include "facades/setting.h"

#include <gtest/gtest.h>

#include "engine/store.h"
#include "fresh_process.h"
#include "host/local_host.h"

namespace {

class SettingTest : public ::testing::Test {
protected:
    // A new process: the store read back from its file and the settings loaded again.
    Setting* restart() {
        // The order matters: the store is reread first, then the old instance is dropped, so
        // getInstance loads from the reread store. Tests go on with the returned pointer and not
        // with one taken before the restart.
        env.restart();
        Setting::resetInstanceForTesting();
        return Setting::getInstance();
    }

    test_support::FreshProcess env;
};

TEST_F(SettingTest, FreshInstallDefaults) {
    Setting* setting = Setting::getInstance();
    EXPECT_TRUE(setting->isMusicBackgroundEnable());
    EXPECT_TRUE(setting->isSoundEffectEnable());
    EXPECT_EQ(setting->getThemeType(), 0);
    EXPECT_FALSE(setting->rated);
    EXPECT_FALSE(setting->bestScorePassed);
    // The version is text, and "0" stands for none stored yet.
    EXPECT_EQ(setting->appVersion(), "0");
    // Loading writes nothing.
    EXPECT_TRUE(engine::store().keys().empty());
}

TEST_F(SettingTest, EveryChangeIsOnDiskAtOnce) {
    // No save is called here or below, so a value that survives restart() must have been written
    // by the setter itself.
    Setting::getInstance()->setEnableMusicBackground(false);
    Setting* setting = restart();
    EXPECT_FALSE(setting->isMusicBackgroundEnable());
    EXPECT_TRUE(setting->isSoundEffectEnable());

    setting->setEnableSoundEffect(false);
    setting = restart();
    EXPECT_FALSE(setting->isSoundEffectEnable());
    // The switch from the first round is checked again: saving one setting must not put another
    // back to its default.
    EXPECT_FALSE(setting->isMusicBackgroundEnable());

    setting->setThemeType(3);
    setting->setRated(true);
    setting->setAppVersion("1.2");
    setting = restart();
    EXPECT_EQ(setting->getThemeType(), 3);
    EXPECT_TRUE(setting->rated);
    EXPECT_EQ(setting->appVersion(), "1.2");
    EXPECT_FALSE(setting->isSoundEffectEnable());
}

TEST_F(SettingTest, EachSaveWritesAllFields) {
    Setting* setting = Setting::getInstance();
    setting->rated = true;  // set directly, as the rate popup does, then saved by another setter
    setting->setThemeType(2);
    // A second store opened on the same file reads what is on disk now, while the live store and
    // its settings stay as they are.
    engine::KeyValueStore onDisk(env.store.file());
    // This test never sets the two sound switches, yet both must be in the file as true. The false
    // default makes a missing key fail.
    EXPECT_TRUE(onDisk.getBool("key_setting_music_background", false));
    EXPECT_TRUE(onDisk.getBool("key_setting_sound_effect", false));
    EXPECT_EQ(onDisk.getInt("key_setting_theme_type"), 2);
    EXPECT_TRUE(onDisk.getBool("key_is_rated"));
}

TEST_F(SettingTest, BestScorePassedIsNeverStored) {
    Setting::getInstance()->bestScorePassed = true;
    // Saves explicitly, so the flag reading false after the restart cannot be put down to a save
    // that never ran.
    Setting::getInstance()->lazySaveSetting();
    EXPECT_FALSE(restart()->bestScorePassed);
}

TEST_F(SettingTest, ColoursDoNotFollowTheTheme) {
    // Taken before the theme changes, to compare afterwards. Background and board are also checked
    // against fixed values, the label only against itself.
    const auto background = Setting::getColorBackground();
    const auto label = Setting::getColorLabel();
    const auto board = Setting::getBoardColor();
    Setting::getInstance()->setThemeType(5);
    EXPECT_EQ(Setting::getColorBackground(), background);
    EXPECT_EQ(Setting::getColorLabel(), label);
    EXPECT_EQ(Setting::getBoardColor(), board);
    EXPECT_EQ(background, (Color4B{30, 14, 3, 255}));
    EXPECT_EQ(board, (Color3B{230, 230, 230}));
}

TEST_F(SettingTest, EffectsFollowTheMusicSwitchOnly) {
    // All four combinations. The two middle rows decide it: music on with effects off still plays,
    // music off with effects on stays silent.
    struct Case {
        bool music;
        bool effects;
        bool plays;
    };
    for (const Case c : {Case{true, true, true}, Case{true, false, true}, Case{false, true, false},
                         Case{false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.music) + std::to_string(c.effects));
        Setting* setting = Setting::getInstance();
        setting->setEnableMusicBackground(c.music);
        setting->setEnableSoundEffect(c.effects);
        // Cleared after both setters, so whatever they make the audio do is not counted as the
        // effect.
        env.audio->clear();
        setting->playEffect("button_selected.wav");
        const auto calls = env.audio->calls();
        if (!c.plays) {
            EXPECT_TRUE(calls.empty());
            // A silent row has no call to look at, so the checks that index the first one are
            // skipped.
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].what, "play");
        EXPECT_EQ(calls[0].file, "button_selected.wav");
        EXPECT_FALSE(calls[0].loop);
        EXPECT_FLOAT_EQ(calls[0].volume, 1.0f);
    }
}

}  // namespace
