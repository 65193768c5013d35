// Sound effects: silent and kept nowhere in null mode, recorded when a test asks for it, played
// through SDL_mixer otherwise; the dummy audio driver stands in for a sound card.
#include <cstring>
#include <fstream>

#include "engine/audio.h"
#include "log_capture.h"
#include "scene_support.h"

using namespace engine;

namespace {

void writeWav(const std::string& path) {
    const std::uint32_t rate = 22050, samples = 2205;
    std::uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i % 50) * 600));
}

class AudioTest : public scene_test::SceneTest {};

TEST_F(AudioTest, NullModeKeepsNothingOfWhatItPlays) {
    // A run without a sound device plays for hours: its player must not grow with every sound.
    EXPECT_EQ(dynamic_cast<RecordingAudioPlayer*>(&audio()), nullptr);
    EXPECT_NE(dynamic_cast<SilentAudioPlayer*>(&audio()), nullptr);
    const int first = audio().playEffect("blockchoose.wav");
    EXPECT_GE(first, 0);
    EXPECT_NE(audio().playEffect("blockchoose.wav"), first);
}

TEST_F(AudioTest, RecordingPlayerKeepsEffectsInOrder) {
    setAudio(std::make_shared<RecordingAudioPlayer>());
    audio().preloadEffect("score1.wav");
    audio().playEffect("blockchoose.wav");
    audio().playEffect("win.wav", false, 0.5f);
    auto* rec = dynamic_cast<RecordingAudioPlayer*>(&audio());
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->played(), (std::vector<std::string>{"blockchoose.wav", "win.wav"}));
    ASSERT_EQ(rec->calls().size(), 3u);
    EXPECT_EQ(rec->calls()[0].what, "preload");
}

TEST_F(AudioTest, MixerPlaysPreloadedAndFoundSoundsAndRefusesMissingOnes) {
    director().shutdown();
    BackendOptions o;
    o.mode = BackendMode::Offscreen;
    o.frameSize = {64, 64};
    o.realAudio = true;
    ASSERT_TRUE(director().startBackend(o));
    files().setSearchPaths({tmp.path().string()});
    if (dynamic_cast<SilentAudioPlayer*>(&audio()))
        GTEST_SKIP() << "no audio device, not even the dummy one";
    writeWav(tmp / "click.wav");
    audio().preloadEffect("click.wav");
    EXPECT_GE(audio().playEffect("click.wav"), 0);
    test_support::LogCapture logs;
    EXPECT_EQ(audio().playEffect("missing.wav"), -1);
    EXPECT_TRUE(logs.contains("missing.wav"));
}

}  // namespace
