// The program's options and their parsing. Parsing never exits: a bad command line comes back as
// an error text, which main() prints together with the usage.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct Options {
    std::filesystem::path dataDir;  // empty: the engine's default under the user's data home
    std::optional<std::uint32_t> seed;
    bool headless = false;
    int autoplayGames = 0;               // 0: no bot
    bool autoplayKeys = false;           // the bot plays with the keys instead of dragging
    std::optional<bool> landingPreview;  // stores the landing preview switch when given
    std::filesystem::path screenshotDir;
    std::string backendUrl, feedbackUrl, countryUrl;
    bool quiet = false;
    // The window's size in window coordinates (0: the remembered or the default size), and
    // fullscreen from the start.
    int windowWidth = 0, windowHeight = 0;
    bool fullscreen = false;
    // The stand-in banner and interstitial cards; without it no ad ever fills, as on a device
    // that gets none.
    bool testAds = false;
    // Test hooks.
    int autoplayMoves = 0;        // the bot stops placing pieces after this many (0: no limit)
    bool dumpState = false;       // print the board and tray at the moments tests compare
    std::uint64_t maxFrames = 0;  // quit (through the background) after this many frames
    bool help = false;
    bool version = false;
    std::filesystem::path resourceDir;  // empty: found beside the program (resource_location.h)
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
const char* usageText();

}  // namespace desktop
