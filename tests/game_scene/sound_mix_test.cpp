// The effects that sound together stay below full scale when mixed: real moves are played in
// the game scene, the effects it starts are noted frame by frame, and the generated WAV files
// are added up at those moments the way the mixer adds its channels (one start per effect and
// frame, as the window's player does).
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <engine/director.h>
#include <engine/files.h>

#include "game_scene_fixture.h"
#include "score/score.h"

namespace {

constexpr int kRate = 44100;

// Mono 16-bit samples of a generated effect, empty when it cannot be read.
std::vector<std::int16_t> samplesOf(const std::string& file) {
    std::string path = engine::files().fullPathFor(file);
    if (path.empty()) path = engine::files().fullPathFor("sounds/" + file);
    SDL_AudioSpec spec;
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    std::vector<std::int16_t> samples;
    if (path.empty() || !SDL_LoadWAV(path.c_str(), &spec, &bytes, &length)) return samples;
    if (spec.format == AUDIO_S16LSB && spec.channels == 1 && spec.freq == kRate) {
        samples.resize(length / 2);
        std::memcpy(samples.data(), bytes, samples.size() * 2);
    }
    SDL_FreeWAV(bytes);
    return samples;
}

class SoundMixTest : public GameSceneTest {
protected:
    struct Start {
        int frame;
        std::string file;
    };

    // Steps `count` frames and notes the effects started in each, once per file and frame.
    void record(int count) {
        for (int i = 0; i < count; ++i) {
            std::vector<std::string> now = played();
            clearSounds();
            std::sort(now.begin(), now.end());
            now.erase(std::unique(now.begin(), now.end()), now.end());
            for (const std::string& file : now) starts_.push_back({frame_, file});
            frames(1);
            ++frame_;
        }
    }

    // Drags the piece of `slot` onto the cell and records until the effects have rung out.
    void drop(MainGame& game, int slot, int row, int column, int after = 4 * 60) {
        engine::director().injectTouchBegan(slotCentre(game, slot));
        record(7);
        engine::director().injectTouchMoved(fingerFor(game, slot, row, column));
        engine::director().injectTouchEnded(fingerFor(game, slot, row, column));
        record(after);
    }

    // The largest sample of the mix, as a share of full scale, and how many effects it holds.
    double mixedPeak() {
        std::map<std::string, std::vector<std::int16_t>> wavs;
        std::size_t length = 0;
        for (const Start& s : starts_) {
            auto& w = wavs[s.file];
            if (w.empty()) w = samplesOf(s.file);
            EXPECT_FALSE(w.empty()) << s.file << " cannot be read";
            length = std::max(length, offset(s.frame) + w.size());
        }
        std::vector<int> mix(length, 0);
        for (const Start& s : starts_) {
            const auto& w = wavs[s.file];
            for (std::size_t i = 0; i < w.size(); ++i) mix[offset(s.frame) + i] += w[i];
        }
        int peak = 0;
        for (int v : mix) peak = std::max(peak, std::abs(v));
        return peak / 32768.0;
    }

    bool started(const std::string& file) const {
        return std::any_of(starts_.begin(), starts_.end(),
                           [&](const Start& s) { return s.file == file; });
    }

    static std::size_t offset(int frame) { return static_cast<std::size_t>(frame) * kRate / 60; }

    std::vector<Start> starts_;
    int frame_ = 0;
};

TEST_F(SoundMixTest, ADropPicksKnocksAndTicksBelowFullScale) {
    MainGame& game = showNewGame();
    for (int r = 0; r < kBoardSize; ++r)
        for (int c = 0; c < kBoardSize; ++c) game.rules.cell(r, c).value = 0;
    putPiece(game, 0, 0);
    frames(1);
    clearSounds();
    drop(game, 0, 5, 5, 60);
    ASSERT_TRUE(started("blockchoose2.wav"));
    ASSERT_TRUE(started("blockchoose.wav"));
    ASSERT_TRUE(started("score1.wav"));
    EXPECT_LT(mixedPeak(), 0.95);
}

TEST_F(SoundMixTest, AFiveLineClearThatEmptiesTheBoardAndBeatsTheBestStaysBelowFullScale) {
    MainGame& game = showNewGame();
    // Five rows full but for their first cell, and a crossing column: a vertical bar of five
    // clears five rows and a column at once, cell by cell, with both bonuses and a new best.
    for (int r = 0; r < kBoardSize; ++r)
        for (int c = 0; c < kBoardSize; ++c) game.rules.cell(r, c).value = r < 5 && c > 0;
    putPiece(game, 0, 8);
    frames(1);
    clearSounds();
    ASSERT_EQ(Score::getInstance()->getBestScore(), 0);
    drop(game, 0, 0, 0);
    ASSERT_TRUE(started("bonus.wav"));
    ASSERT_TRUE(started("score1.wav"));
    EXPECT_LT(mixedPeak(), 0.95);
}

TEST_F(SoundMixTest, ARefusedDropBuzzesOverThePickBelowFullScale) {
    MainGame& game = showNewGame();
    for (int r = 0; r < kBoardSize; ++r)
        for (int c = 0; c < kBoardSize; ++c) game.rules.cell(r, c).value = 1;
    putPiece(game, 0, 0);
    frames(1);
    clearSounds();
    drop(game, 0, 5, 5, 60);
    ASSERT_TRUE(started("blockwrong.wav"));
    EXPECT_LT(mixedPeak(), 0.95);
}

}  // namespace
