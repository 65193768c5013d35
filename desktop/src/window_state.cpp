/*
 * Keeps the window's place in a small text file and fits sizes to a screen. The loader returns a
 * state only if the first line and each number pass their checks, so a half-read one never gets
 * out. The saver writes the fields in the order the loader reads them by index, so the two must
 * change together. The fitting functions are plain arithmetic and touch no file.
 */
#include "window_state.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <engine/files.h>
#include <engine/log.h>

#include "whole_number.h"

namespace desktop {

namespace {

constexpr const char* kMagic = "blockgame-window 2";
constexpr const char* kFirstMagic = "blockgame-window 1";
constexpr std::size_t kMaxFileBytes = 256;
constexpr int kMaxSide = 16384;

}  // namespace

std::optional<WindowState> loadWindowState(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    // One byte more than allowed, so a file over the limit shows by its length without being read
    // whole.
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short read is the normal case. A file that cannot be opened gives an empty text, which
    // fails the check of the first line.
    text.resize(static_cast<std::size_t>(in.gcount()));
    auto bad = [&](const char* why) {
        engine::logf("window: %s is %s; the window opens at its default size", file.c_str(), why);
        return std::nullopt;
    };
    if (text.size() > kMaxFileBytes) return bad("too long");
    std::istringstream lines(text);
    std::string magic;
    std::getline(lines, magic);
    const bool first = magic == kFirstMagic;
    if (magic != kMagic && !first) return bad("not a window state");
    std::vector<std::string> words;
    for (std::string w; lines >> w;) words.push_back(w);
    WindowState s;
    int full = 0, maximized = 0;
    // The count is tested first, which keeps the indexes below within the list. The first format
    // has six numbers, the current one a seventh for maximized, which stays 0 for old files.
    if (words.size() != (first ? 6u : 7u) ||
        !parseWholeNumber(words[0], s.x, -kMaxSide, kMaxSide) ||
        !parseWholeNumber(words[1], s.y, -kMaxSide, kMaxSide) ||
        !parseWholeNumber(words[2], s.width, 1, kMaxSide) ||
        !parseWholeNumber(words[3], s.height, 1, kMaxSide) ||
        !parseWholeNumber(words[4], full, 0, 1)) {
        return bad("damaged");
    }
    int hasPosition = 0;
    if (!parseWholeNumber(words[5], hasPosition, 0, 1)) return bad("damaged");
    if (!first && !parseWholeNumber(words[6], maximized, 0, 1)) return bad("damaged");
    s.fullscreen = full == 1;
    s.maximized = maximized == 1;
    s.hasPosition = hasPosition == 1;
    return s;
}

bool saveWindowState(const std::filesystem::path& file, const WindowState& s) {
    std::ostringstream out;
    out << kMagic << '\n'
        << s.x << ' ' << s.y << ' ' << s.width << ' ' << s.height << ' ' << (s.fullscreen ? 1 : 0)
        << ' ' << (s.hasPosition ? 1 : 0) << ' ' << (s.maximized ? 1 : 0) << '\n';
    return engine::writeFileAtomically(file, out.str());
}

WindowState clampToScreen(WindowState s, int sx, int sy, int sw, int sh) {
    // Without usable screen bounds the state goes back unchanged.
    if (sw <= 0 || sh <= 0) return s;
    // The min and max keep the clamp's bounds in order on a screen narrower than the minimum: with
    // sw 200 the width lands in 200 to 288, and the later min brings it to 200.
    s.width = std::clamp(s.width, std::min(kMinimumWidth, sw), std::max(kMinimumWidth, sw));
    s.height = std::clamp(s.height, std::min(kMinimumHeight, sh), std::max(kMinimumHeight, sh));
    s.width = std::min(s.width, sw);
    s.height = std::min(s.height, sh);
    if (s.hasPosition) {
        // Needs the final width, which is at most sw, so the upper bound is not below sx. On a
        // screen from 0 to 1920, a window 405 wide at x 1800 moves to 1515.
        s.x = std::clamp(s.x, sx, sx + sw - s.width);
        s.y = std::clamp(s.y, sy, sy + sh - s.height);
    }
    return s;
}

engine::Size portraitFrame(engine::Size w) {
    // Written as a negation so that NaN sizes also return here, before the division.
    if (!(w.width > 0 && w.height > 0)) return w;
    const float aspect = w.width / w.height;
    // A window of 1600 by 900 gives a frame of 506 by 900; one of 400 by 1000 falls under the next
    // line and gives 400 by 933.
    if (aspect > 3.0f / 4.0f) return {std::round(w.height * 9.0f / 16.0f), w.height};
    if (aspect < 9.0f / 21.0f) return {w.width, std::round(w.width * 21.0f / 9.0f)};
    return w;
}

}  // namespace desktop
