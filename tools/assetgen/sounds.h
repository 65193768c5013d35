// Sound effects synthesised from a few oscillators, written as 16-bit mono PCM WAV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;

// The samples of effect `recipe` (place, pick, wrong, bonus, score, best, lost, click); empty
// for an unknown recipe.
std::vector<int16_t> synthesise(const std::string& recipe);

// A complete WAV file holding `samples`.
std::string wavFile(const std::vector<int16_t>& samples);

}  // namespace assetgen
