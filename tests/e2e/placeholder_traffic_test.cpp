// The development build's service hosts lie under the reserved ".invalid" domain: the program
// never looks such a name up and connects nowhere but this machine, in a window or headless.
// Every lookup and connection of the program is watched by a preloaded hook.
#include <gtest/gtest.h>

#include <fstream>

#include "program_runner.h"

namespace {

struct Mode {
    const char* name;
    std::vector<std::string> args;
    bool window;
};

void PrintTo(const Mode& m, std::ostream* out) {
    *out << m.name;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class PlaceholderTraffic : public ::testing::TestWithParam<Mode> {};

TEST_P(PlaceholderTraffic, NoPlaceholderIsLookedUpAndNothingLeavesTheMachine) {
    const Mode& mode = GetParam();
    if (mode.window && !onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (xvfb)";
    TempDir data;
    const std::string watchLog = (data.path() / "sockets.log").string();
    std::vector<std::string> args = mode.args;
    for (const std::string& a :
         {std::string("--quiet"), std::string("--data-dir"), data.path().string()})
        args.push_back(a);
    Launch launch;
    if (mode.window) launch.wrapper = {"xvfb-run", "-a"};
    launch.env = {{"LD_PRELOAD", SOCKET_WATCH_LIB},
                  {"SOCKET_WATCH_LOG", watchLog},
                  {"SDL_AUDIODRIVER", "dummy"},
                  // The sanitizer build: the hook is loaded ahead of its runtime, which is fine.
                  {"ASAN_OPTIONS", "verify_asan_link_order=0"},
                  {"LSAN_OPTIONS", "detect_leaks=0"}};
    if (mode.window) launch.env.emplace_back("SDL_VIDEODRIVER", "x11");
    ProgramRunner run(args, launch);
    ASSERT_TRUE(run.started());
    ASSERT_EQ(run.wait(std::chrono::seconds(120)), 0);

    std::ifstream in(watchLog);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        if (line.rfind("blockgame ", 0) != 0) continue;  // the wrapper's programs
        ++lines;
        const std::string what = line.substr(std::string("blockgame ").size());
        if (what.rfind("lookup ", 0) == 0) {
            std::string name = what.substr(7);
            while (!name.empty() && name.back() == '.') name.pop_back();
            EXPECT_FALSE(name == "invalid" || endsWith(name, ".invalid")) << line;
        } else if (what.rfind("connect ", 0) == 0) {
            const std::string address = what.substr(8);
            EXPECT_TRUE(address.rfind("127.", 0) == 0 || address == "::1") << line;
        }
    }
    // The hook saw the program: the headless run's country lookup goes to a closed loopback
    // port, so there is at least that connection.
    if (!mode.window) {
        EXPECT_GT(lines, 0) << "the hook recorded nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PlaceholderTraffic,
    ::testing::Values(Mode{"Headless", {"--headless", "--autoplay", "2", "--seed", "5"}, false},
                      // About four seconds of real time: start-up, splash and menu.
                      Mode{"Window", {"--frames", "240", "--seed", "5"}, true}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
