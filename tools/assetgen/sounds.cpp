// Each effect is short and has its own character: a wooden knock to place, a rising blip to
// pick up, a low buzz to refuse, bright arpeggios for bonuses and records, a falling tune at
// the end of a game and a crisp click for buttons.
#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace assetgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// A mono float buffer with helpers to lay tones over it.
struct Track {
    std::vector<double> s;
    explicit Track(double seconds) : s(static_cast<size_t>(seconds * kSampleRate), 0.0) {}

    // A tone from `start` lasting `len` s, frequency gliding f0 -> f1, with an attack and an
    // exponential decay; `wave` shapes one period (0..1 phase -> -1..1).
    void tone(double start, double len, double f0, double f1, double gain, double attack,
              double decay, const std::function<double(double)>& wave) {
        size_t a = static_cast<size_t>(start * kSampleRate);
        size_t n = static_cast<size_t>(len * kSampleRate);
        double phase = 0;
        for (size_t i = 0; i < n && a + i < s.size(); ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            double f = f0 + (f1 - f0) * (t / len);
            phase += f / kSampleRate;
            double env = std::min(1.0, t / attack) * std::exp(-t / decay);
            // A short fade at the very end avoids a click when the tone is cut.
            env *= std::min(1.0, (len - t) / 0.004);
            s[a + i] += gain * env * wave(phase - std::floor(phase));
        }
    }

    // Filtered noise burst from a fixed generator, for the attack of knocks and clicks.
    void noise(double start, double len, double gain, double decay, uint32_t seed) {
        size_t a = static_cast<size_t>(start * kSampleRate);
        size_t n = static_cast<size_t>(len * kSampleRate);
        double lp = 0;
        for (size_t i = 0; i < n && a + i < s.size(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            double white = static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
            lp += 0.35 * (white - lp);
            double t = static_cast<double>(i) / kSampleRate;
            s[a + i] += gain * lp * std::exp(-t / decay);
        }
    }

    // `level` is the effect's peak as a share of full scale. Effects sound together (a drop
    // is a knock and a score tick, a clear adds ticks and bonus chimes) and the mixer adds
    // them up, so each keeps well below full scale and the sums never clip.
    std::vector<int16_t> pcm(double level) const {
        double peak = 1e-9;
        for (double v : s) peak = std::max(peak, std::abs(v));
        double k = level / peak;
        std::vector<int16_t> out(s.size());
        for (size_t i = 0; i < s.size(); ++i)
            out[i] = static_cast<int16_t>(std::lround(std::clamp(s[i] * k, -1.0, 1.0) * 32767.0));
        return out;
    }
};

double sine(double p) {
    return std::sin(kTwoPi * p);
}
double triangle(double p) {
    return 1.0 - 4.0 * std::abs(p - 0.5);
}
double square(double p) {
    return p < 0.5 ? 0.7 : -0.7;
}
double bell(double p) {
    return 0.7 * std::sin(kTwoPi * p) + 0.3 * std::sin(kTwoPi * 2.0 * p);
}

double note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

struct Effect {
    double level;  // peak, share of full scale
    std::function<Track()> make;
};

const std::map<std::string, Effect>& effects() {
    static const std::map<std::string, Effect> table = {
        {"place",
         {0.42,
          [] {
              Track t(0.16);
              t.noise(0, 0.03, 0.5, 0.006, 11);
              t.tone(0, 0.16, 240, 170, 1.0, 0.002, 0.045, sine);
              t.tone(0, 0.08, 480, 360, 0.3, 0.002, 0.02, sine);
              return t;
          }}},
        {"pick",
         {0.3,
          [] {
              Track t(0.1);
              t.tone(0, 0.1, 620, 1040, 0.9, 0.004, 0.05, triangle);
              return t;
          }}},
        {"wrong",
         {0.5,
          [] {
              Track t(0.3);
              t.tone(0, 0.12, 150, 140, 0.8, 0.004, 0.1, square);
              t.tone(0.15, 0.14, 118, 108, 0.8, 0.004, 0.1, square);
              return t;
          }}},
        {"bonus",
         {0.4,
          [] {
              Track t(0.62);
              const int steps[] = {3, 7, 10, 15};  // C, E, G, C an octave up
              for (int i = 0; i < 4; ++i)
                  t.tone(0.08 * i, 0.62 - 0.08 * i, note(steps[i]), note(steps[i]), 0.5, 0.005,
                         0.16, bell);
              return t;
          }}},
        {"score",
         {0.26,
          [] {
              Track t(0.07);
              t.tone(0, 0.07, 1480, 1480, 0.8, 0.002, 0.02, bell);
              return t;
          }}},
        {"best",
         {0.45,
          [] {
              Track t(0.95);
              const int chord1[] = {3, 7, 10}, chord2[] = {5, 10, 15};
              for (int n : chord1) t.tone(0, 0.35, note(n), note(n), 0.35, 0.01, 0.25, triangle);
              for (int n : chord2) t.tone(0.3, 0.65, note(n), note(n), 0.4, 0.01, 0.35, triangle);
              t.tone(0.3, 0.65, note(22), note(22), 0.15, 0.01, 0.3, bell);
              return t;
          }}},
        {"lost",
         {0.45,
          [] {
              Track t(1.0);
              const int steps[] = {10, 7, 3, -2};  // G, E, C, G below: a soft falling close
              for (int i = 0; i < 4; ++i)
                  t.tone(0.2 * i, 1.0 - 0.2 * i, note(steps[i]), note(steps[i]), 0.5, 0.01, 0.22,
                         sine);
              return t;
          }}},
        {"click",
         {0.45,
          [] {
              Track t(0.05);
              t.noise(0, 0.01, 0.4, 0.002, 5);
              t.tone(0, 0.05, 1900, 1300, 0.7, 0.001, 0.012, sine);
              return t;
          }}},
    };
    return table;
}

void put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
}
void put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>(v >> 8);
}

}  // namespace

std::vector<int16_t> synthesise(const std::string& recipe) {
    auto it = effects().find(recipe);
    if (it == effects().end()) return {};
    return it->second.make().pcm(it->second.level);
}

std::string wavFile(const std::vector<int16_t>& samples) {
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    std::string s = "RIFF";
    put32(s, 36 + bytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);  // PCM
    put16(s, 1);  // mono
    put32(s, kSampleRate);
    put32(s, kSampleRate * 2);
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, bytes);
    for (int16_t v : samples) put16(s, static_cast<uint16_t>(v));
    return s;
}

}  // namespace assetgen
