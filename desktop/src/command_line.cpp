/*
 * Turns the argument list into an Options value in one pass from left to right, then checks the
 * combinations. A flag sets its field at once, while an option with a value takes the following
 * argument too and moves the index past it. The first problem ends the pass with an error text,
 * and the options read up to then stay in the result, so a caller has to look at the error before
 * using them. Rules that involve two options wait until the pass is over, which lets the options
 * come in any order.
 */
#include "command_line.h"

#include <limits>

#include "whole_number.h"

namespace desktop {

// The adjacent literals join into one constant string, so the pointer stays valid for the whole
// run and must not be freed. The text is kept by hand: an option added to the parser needs its
// line here too.
const char* usageText() {
    return "usage: blockgame [options]\n"
           "  --data-dir DIR        where the store, score history and logs live\n"
           "  --seed N              seed of the random generators (0..4294967295)\n"
           "  --headless            no window, simulated clock, as fast as possible\n"
           "  --autoplay N          a bot plays N games and prints one line per game\n"
           "  --autoplay-keys       the bot plays with the keys instead of the mouse\n"
           "  --landing-preview on|off  show where a dragged piece lands (remembered)\n"
           "  --screenshots DIR     write a PNG of every screen into DIR (offscreen)\n"
           "  --window WxH          open the window at this size (else the size it had last)\n"
           "  --fullscreen          open fullscreen (F11 switches in the window)\n"
           "  --test-ads            show the stand-in banner and interstitial cards\n"
           "  --backend-url URL     registration backend on a loopback address (tests)\n"
           "  --feedback-url URL    feedback service on a loopback address (tests)\n"
           "  --country-url URL     country lookup on a loopback address (tests)\n"
           "  --autoplay-moves N    the bot stops after N placed pieces (tests)\n"
           "  --dump-state          print the state lines tests wait on (screens, moves, board)\n"
           "  --frames N            quit after N frames (tests)\n"
           "  --quiet               no log lines on stderr\n"
           "  --resources DIR       read the game's pictures, fonts and sounds from DIR\n"
           "  --version             print the name and version\n"
           "  --help                this text\n"
           "signals: SIGINT/SIGTERM save and quit; SIGUSR1 goes to the background, SIGUSR2 "
           "comes back\n";
}

// Reading starts at index 0, so `args` must not contain the program's name, which would be refused
// as an unknown option. An option given twice is no error: the later one overwrites the earlier.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Fetches the current option's value and advances `i`, so that the loop's own increment
        // then lands on the next option. With "--seed 7 --quiet", `i` goes from 0 to 1 here and
        // the loop continues at 2. A missing or empty value sets the error and leaves `out` and
        // `i` as they were; the caller must then break.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                result.error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--resources") {
            // Goes through `text` because the field is a filesystem path and value() fills a
            // std::string; the URL options below are strings and are filled directly.
            if (!value(text)) break;
            o.resourceDir = text;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--dump-state") {
            o.dumpState = true;
        } else if (arg == "--quiet") {
            o.quiet = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--test-ads") {
            o.testAds = true;
        } else if (arg == "--window") {
            if (!value(text)) break;
            const std::size_t x = text.find('x');
            // The test for npos has to come first: npos + 1 wraps to 0, so the height would
            // otherwise be read from the whole text. For "540x960" the x is at 3, which gives
            // "540" and "960".
            if (x == std::string::npos ||
                !parseWholeNumber<int>(text.substr(0, x), o.windowWidth, 1, 16384) ||
                !parseWholeNumber<int>(text.substr(x + 1), o.windowHeight, 1, 16384)) {
                result.error =
                    "--window wants WIDTHxHEIGHT in pixels, e.g. 540x960, not \"" + text + "\"";
                break;
            }
        } else if (arg == "--autoplay-keys") {
            o.autoplayKeys = true;
        } else if (arg == "--landing-preview") {
            if (!value(text)) break;
            if (text != "on" && text != "off") {
                result.error = "--landing-preview wants on or off, not \"" + text + "\"";
                break;
            }
            // Both words store a value, so "off" (false) stays distinct from the option not being
            // given, which leaves the optional empty.
            o.landingPreview = text == "on";
        } else if (arg == "--data-dir") {
            if (!value(text)) break;
            o.dataDir = text;
        } else if (arg == "--screenshots") {
            if (!value(text)) break;
            o.screenshotDir = text;
        } else if (arg == "--backend-url") {
            if (!value(o.backendUrl)) break;
        } else if (arg == "--feedback-url") {
            if (!value(o.feedbackUrl)) break;
        } else if (arg == "--country-url") {
            if (!value(o.countryUrl)) break;
        } else if (arg == "--seed") {
            if (!value(text)) break;
            // Parsed into a local first, since the field is an optional that should stay empty
            // unless a good seed was given; 0 is a valid seed.
            std::uint32_t seed = 0;
            if (!parseWholeNumber<std::uint32_t>(text, seed, 0,
                                                 std::numeric_limits<std::uint32_t>::max())) {
                result.error =
                    "--seed wants a whole number from 0 to 4294967295, not \"" + text + "\"";
                break;
            }
            o.seed = seed;
        } else if (arg == "--autoplay" || arg == "--autoplay-moves") {
            if (!value(text)) break;
            // One branch serves both counts, and `arg` names the right option in the message. The
            // range starts at 1, so a count of 0 after the loop can only mean that the option was
            // absent.
            int& target = arg == "--autoplay" ? o.autoplayGames : o.autoplayMoves;
            if (!parseWholeNumber<int>(text, target, 1, 1000000)) {
                result.error = arg + " wants a count from 1 to 1000000, not \"" + text + "\"";
                break;
            }
        } else if (arg == "--frames") {
            if (!value(text)) break;
            if (!parseWholeNumber<std::uint64_t>(text, o.maxFrames, 1,
                                                 std::numeric_limits<std::uint64_t>::max())) {
                result.error = "--frames wants a positive count, not \"" + text + "\"";
                break;
            }
        } else {
            result.error = "unknown option \"" + arg + "\"";
            break;
        }
    }
    // These checks run only while no error is set, so the first message is the one reported. Being
    // after the loop, they accept "--autoplay-moves 5 --autoplay 2" as well as the reverse order.
    if (result.error.empty() && o.autoplayKeys && o.autoplayGames == 0) {
        result.error = "--autoplay-keys needs --autoplay";
    }
    if (result.error.empty() && o.autoplayMoves > 0 && o.autoplayGames == 0) {
        result.error = "--autoplay-moves needs --autoplay";
    }
    if (result.error.empty() && o.autoplayGames > 0 && !o.screenshotDir.empty()) {
        result.error = "--screenshots walks the screens itself; run --autoplay separately";
    }
    return result;
}

}  // namespace desktop
