/*
 * Chooses a reduced scale for a picture and averages its pixels down to a smaller size. The
 * reduction describes each axis separately, as lists of source pixels with weights, and combines
 * the two lists for every output pixel, so the sizes need not divide evenly.
 */
#include "picture_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::sdl {

float pictureScaleStep(float shown) {
    constexpr float kHeadroom = 1.25f;
    // Negated so that NaN, like zero or less, keeps the full size.
    if (!(shown > 0)) return 1;
    // Halves as long as the next step still covers the need: 0.3 shown needs 0.375, so 0.5 is
    // taken and 0.25 refused. The loop goes no lower than 1/64.
    float step = 1;
    while (step / 2 >= shown * kHeadroom && step > 1.0f / 64) step /= 2;
    return step;
}

namespace {
struct Share {
    int source;
    float weight;
};

// For each of `to` output pixels along an axis of `from` source pixels, the source pixels it
// covers and how much of each.
std::vector<std::vector<Share>> axisShares(int from, int to) {
    std::vector<std::vector<Share>> shares(static_cast<std::size_t>(to));
    // From 5 to 2 the ratio is 2.5: output 0 gets sources 0 and 1 whole and half of 2, output 1
    // the other half of 2 and all of 3 and 4.
    const double ratio = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double a = i * ratio, b = (i + 1) * ratio;
        for (int s = static_cast<int>(a); s < from && s < b; ++s) {
            const double w = std::min<double>(b, s + 1) - std::max<double>(a, s);
            // Rounding can leave a sliver of a neighbouring pixel, which is dropped.
            if (w > 1e-9) shares[static_cast<std::size_t>(i)].push_back({s, static_cast<float>(w)});
        }
    }
    return shares;
}
}  // namespace

// `src` is left for its owner to free, and the caller frees the result. Enlarging is refused, so
// each output pixel covers at least one source pixel's width and height.
SDL_Surface* scaleSurfaceDown(SDL_Surface* src, int width, int height) {
    if (!src || src->format->format != SDL_PIXELFORMAT_RGBA32 || width <= 0 || height <= 0 ||
        width > src->w || height > src->h)
        return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    const auto columns = axisShares(src->w, width);
    const auto rows = axisShares(src->h, height);
    // One output row at a time: source rows are reduced across, weighted by their share of the
    // row, and summed; colour is carried premultiplied by alpha.
    std::vector<float> sum(static_cast<std::size_t>(width) * 4);
    const auto* pixels = static_cast<const std::uint8_t*>(src->pixels);
    auto* outPixels = static_cast<std::uint8_t*>(out->pixels);
    for (int y = 0; y < height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        float rowWeight = 0;
        for (const Share& r : rows[static_cast<std::size_t>(y)]) {
            const std::uint8_t* line = pixels + static_cast<std::ptrdiff_t>(r.source) * src->pitch;
            for (int x = 0; x < width; ++x) {
                float acc[4] = {0, 0, 0, 0};
                for (const Share& c : columns[static_cast<std::size_t>(x)]) {
                    const std::uint8_t* p = line + static_cast<std::ptrdiff_t>(c.source) * 4;
                    const float a = p[3] * c.weight;
                    acc[0] += p[0] * a;
                    acc[1] += p[1] * a;
                    acc[2] += p[2] * a;
                    acc[3] += a;
                }
                float* s = &sum[static_cast<std::size_t>(x) * 4];
                for (int k = 0; k < 4; ++k) s[k] += acc[k] * r.weight;
            }
            rowWeight += r.weight;
        }
        std::uint8_t* dst = outPixels + static_cast<std::ptrdiff_t>(y) * out->pitch;
        for (int x = 0; x < width; ++x) {
            const float* s = &sum[static_cast<std::size_t>(x) * 4];
            float area = 0;
            // Summed from the very weights used above, so dropped slivers do not lower the alpha.
            for (const Share& c : columns[static_cast<std::size_t>(x)]) area += c.weight;
            area *= rowWeight;
            const float alpha = s[3];
            auto byte = [](float v) {
                return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
            };
            // Dividing by the summed alpha undoes the premultiplying: an opaque red pixel and a
            // clear one merged into one keep red at 255, while alpha becomes 255 / 2, rounded to
            // 128. A fully clear result gets colour 0 instead of a division by zero.
            for (int k = 0; k < 3; ++k) dst[x * 4 + k] = alpha > 0 ? byte(s[k] / alpha) : 0;
            dst[x * 4 + 3] = byte(alpha / area);
        }
    }
    return out;
}

}  // namespace engine::sdl
