// The game in a real window on a virtual display with a window manager, driven with the mouse
// and the window manager as a person would: the shape kept on resize, clicks that land, focus
// and minimise, the title and icon, and the size remembered between runs.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "program_runner.h"
#include "virtual_display.h"

namespace {

using namespace std::chrono_literals;

// The bars beside the game are the game's backdrop colour.
constexpr VirtualDisplay::Picture::Rgb kBar{30, 14, 3};
// The design area of a 405 x 720 first window: 640 x 1137.8 units.
constexpr double kDesignAspect = 640.0 / 1137.78;

bool isBar(VirtualDisplay::Picture::Rgb c) {
    return std::abs(c.r - kBar.r) <= 2 && std::abs(c.g - kBar.g) <= 2 &&
           std::abs(c.b - kBar.b) <= 2;
}

// The interval between two looks of a polled condition (never a wait of its own).
void pollInterval() {
    std::this_thread::sleep_for(100ms);
}

// Polls `done` until it holds or `limit` is over; whether it held.
template <typename Condition>
bool waitUntil(Condition done, std::chrono::seconds limit = 60s) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        pollInterval();
    }
    return true;
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Waits until the screen `name` has been reported `times` times in the analytics log.
bool waitForScreen(const TempDir& data, const std::string& name, int times = 1,
                   std::chrono::seconds limit = 60s) {
    const std::string mark = "\"setCurrentScreen\",\"args\":[\"" + name + "\"]";
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        const std::string log = fileText(data.path() / "analytics.jsonl");
        int seen = 0;
        for (std::size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1))
            ++seen;
        if (seen >= times) return true;
        pollInterval();
    }
    return false;
}

// Where the game is drawn inside the window: the window minus the bars on its sides.
struct Area {
    int x = 0, y = 0, width = 0, height = 0;
    int leftBar = 0, rightBar = 0, topBar = 0, bottomBar = 0;
};

Area gameArea(const VirtualDisplay::Picture& shot, const VirtualDisplay::Geometry& g) {
    Area a;
    const int midY = g.y + g.height / 2, midX = g.x + g.width / 2;
    while (a.leftBar < g.width / 2 && isBar(shot.at(g.x + a.leftBar, midY))) ++a.leftBar;
    while (a.rightBar < g.width / 2 && isBar(shot.at(g.x + g.width - 1 - a.rightBar, midY)))
        ++a.rightBar;
    while (a.topBar < g.height / 2 && isBar(shot.at(midX, g.y + a.topBar))) ++a.topBar;
    while (a.bottomBar < g.height / 2 && isBar(shot.at(midX, g.y + g.height - 1 - a.bottomBar)))
        ++a.bottomBar;
    a.x = g.x + a.leftBar;
    a.y = g.y + a.topBar;
    a.width = g.width - a.leftBar - a.rightBar;
    a.height = g.height - a.topBar - a.bottomBar;
    return a;
}

// A screen point at a fraction of the game area (y from the top).
std::string at(const Area& a, double fx, double fy) {
    return std::to_string(a.x + static_cast<int>(fx * a.width)) + " " +
           std::to_string(a.y + static_cast<int>(fy * a.height));
}

// The menu's play button and the game's pause button, as fractions of the game area.
constexpr double kPlayX = 0.5, kPlayY = 0.49;
constexpr double kPauseX = 0.903, kPauseY = 0.068;

class WindowDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!VirtualDisplay::available(true))
            GTEST_SKIP() << "Xvfb, xdotool, xprop or openbox is missing (bash scripts/setup)";
        display = std::make_unique<VirtualDisplay>(true);
        ASSERT_TRUE(display->ready()) << "the virtual display did not start";
    }
    std::unique_ptr<ProgramRunner> start(std::vector<std::string> args, const TempDir& data) {
        args.insert(args.end(), {"--dump-state", "--quiet", "--data-dir", data.path().string()});
        return std::make_unique<ProgramRunner>(args, display->launch());
    }
    std::unique_ptr<VirtualDisplay> display;
};

struct ShapeCase {
    const char* name;
    int width, height;
    bool pillarbox;  // bars left and right (else above and below)
};

TEST_F(WindowDesktopTest, AResizedWindowKeepsTheGameShapeAndAClickStillLands) {
    const ShapeCase cases[] = {{"landscape", 1000, 520, true}, {"tall", 330, 700, false}};
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        auto game = start({}, data);
        auto window = display->waitForWindow("Block Puzzle");
        ASSERT_TRUE(window) << display->managerReport();
        ASSERT_TRUE(display->waitForStill(*window)) << "the window manager never placed it";
        ASSERT_TRUE(display->xdotool("windowsize --sync " + *window + " " +
                                     std::to_string(c.width) + " " + std::to_string(c.height)));
        ASSERT_TRUE(game->waitForLine("state screen Main_Menu", 60s));
        // The program has taken the new size in once it draws the game with bars on the sides
        // the new shape leaves over (a slow frame may still show the old size for a while).
        std::optional<VirtualDisplay::Picture> shot;
        std::optional<VirtualDisplay::Geometry> g;
        ASSERT_TRUE(waitUntil([&] {
            shot = display->waitForStill(*window);
            g = display->geometry(*window);
            if (!shot || !g || g->width != c.width) return false;
            const Area inside = gameArea(*shot, *g);
            return c.pillarbox ? inside.leftBar > 100 : inside.topBar > 50;
        })) << "never drawn at the new size";
        EXPECT_EQ(g->width, c.width);
        const Area a = gameArea(*shot, *g);
        // The bars are on the sides the aspect leaves over, the same on both (within the
        // edge pixels, where the backdrop may match the bar colour).
        if (c.pillarbox) {
            EXPECT_GT(a.leftBar, 100);
            EXPECT_LE(std::abs(a.leftBar - a.rightBar), 3);
            EXPECT_EQ(a.topBar, 0);
        } else {
            EXPECT_GT(a.topBar, 50);
            EXPECT_LE(std::abs(a.topBar - a.bottomBar), 3);
            EXPECT_EQ(a.leftBar, 0);
        }
        // The game keeps its shape: square cells stay square.
        EXPECT_NEAR(static_cast<double>(a.width) / a.height, kDesignAspect, 0.01);

        // A click on the play button, where it is drawn now, starts a game.
        ASSERT_TRUE(display->xdotool("mousemove " + at(a, kPlayX, kPlayY) + " click 1"));
        EXPECT_TRUE(game->waitForLine("state shown ", 60s)) << "the click missed the button";
        game->signal(SIGTERM);
        EXPECT_EQ(game->wait(60s), 0);
    }
}

TEST_F(WindowDesktopTest, FocusLossNeitherSavesNorPausesMinimisingDoesAndTheFirstClickActs) {
    TempDir data;
    auto game = start({"--window", "405x720"}, data);
    auto window = display->waitForWindow("Block Puzzle");
    ASSERT_TRUE(window) << display->managerReport();
    // The fade into the menu is over: a click now reaches its buttons.
    ASSERT_TRUE(game->waitForLine("state screen Main_Menu", 60s));
    auto shot = display->waitForStill(*window);
    ASSERT_TRUE(shot);
    auto g = display->geometry(*window);
    ASSERT_TRUE(g);
    const Area a = gameArea(*shot, *g);
    ASSERT_TRUE(display->xdotool("mousemove " + at(a, kPlayX, kPlayY) + " click 1"));
    ASSERT_TRUE(game->waitForLine("state shown ", 60s));
    ASSERT_TRUE(waitForScreen(data, "Gameplay"));

    // Another window takes the focus: the game goes on, nothing is saved.
    TempDir otherData;
    auto other = start({"--window", "300x520"}, otherData);
    waitUntil([&] {
        auto focused = display->xdotool("getwindowfocus");
        return focused && *focused != *window;
    });
    ASSERT_NE(display->xdotool("getwindowfocus").value_or(*window), *window);

    // The first click on the unfocused game acts: the pause button opens the pause menu.
    ASSERT_TRUE(display->xdotool("mousemove " + at(a, kPauseX, kPauseY) + " click 1"));
    EXPECT_TRUE(waitForScreen(data, "Pause", 1))
        << "the click that brought the window back was lost";

    // Minimising is going to the background: the game is saved.
    ASSERT_TRUE(display->xdotool("windowminimize --sync " + *window));
    EXPECT_TRUE(game->waitForLine("state background ", 60s))
        << display->tool("xprop -id " + *window + " _NET_WM_STATE WM_STATE").value_or("") << "\n"
        << display->managerReport() << "\n"
        << fileText(data.path() / "blockgame.log");
    other->signal(SIGTERM);
    EXPECT_EQ(other->wait(60s), 0);
    game->signal(SIGTERM);
    EXPECT_EQ(game->wait(60s), 0);
    // The focus loss reached the program before the click did, and the click before the
    // minimise: a focus loss that went background would have printed a line of its own.
    int backgrounds = 0, foregrounds = 0;
    for (const std::string& line : game->lines()) {
        backgrounds += line.rfind("state background ", 0) == 0;
        foregrounds += line.rfind("state foreground", 0) == 0;
    }
    EXPECT_EQ(backgrounds, 1) << "a focus loss went background";
    EXPECT_EQ(foregrounds, 0) << "a focus loss went background";
}

// The board part of a --dump-state line ("board=0101... tray=...").
std::string boardOf(const std::string& line) {
    const std::size_t at = line.find("board=");
    return at == std::string::npos ? "" : line.substr(at, line.find(' ', at) - at);
}

TEST_F(WindowDesktopTest, ADragCutOffByMinimisingLeavesTheNextDragWorking) {
    TempDir data;
    // A fixed seed deals the same tray every run: with a random one the middle piece was now and
    // then the upright bar of five, which, held above the finger, does not fit where it is
    // dropped, and the drag rightly did nothing.
    auto game = start({"--window", "405x720", "--seed", "5"}, data);
    auto window = display->waitForWindow("Block Puzzle");
    ASSERT_TRUE(window) << display->managerReport();
    ASSERT_TRUE(game->waitForLine("state screen Main_Menu", 60s));
    auto shot = display->waitForStill(*window);
    auto g = display->geometry(*window);
    ASSERT_TRUE(g && shot);
    const Area a = gameArea(*shot, *g);
    ASSERT_TRUE(display->xdotool("mousemove " + at(a, kPlayX, kPlayY) + " click 1"));
    // The game scene at rest, its entrance over: a press now lands on a tray piece.
    ASSERT_TRUE(game->waitForLine("state shown ", 60s));
    ASSERT_TRUE(waitForScreen(data, "Gameplay"));

    // The middle tray piece, picked up and dragged over the board, then the window goes. The
    // events reach the program in the order they were made, so only the pick-up is waited for.
    const std::string piece = at(a, 0.5, 0.79), board = at(a, 0.5, 0.43);
    ASSERT_TRUE(display->xdotool("mousemove " + piece + " mousedown 1"));
    ASSERT_TRUE(game->waitForLine("state held ", 60s)) << "the press picked up no piece";
    ASSERT_TRUE(display->xdotool("mousemove " + at(a, 0.5, 0.6)));
    ASSERT_TRUE(display->xdotool("windowminimize --sync " + *window));
    auto cut = game->waitForLine("state background ", 60s);
    ASSERT_TRUE(cut);
    // The drag was called off, its piece back in the tray: nothing was placed.
    auto calledOff = game->waitForLine("state dropped ", 60s);
    ASSERT_TRUE(calledOff) << "the minimised drag never ended";
    EXPECT_EQ(stateOf(*calledOff), stateOf(*cut));
    // Released while the window is away: the program never hears of it, and SDL, which still
    // takes the button for held, drops the next press. The program then learns of that press
    // from the first move with the button down, and places it where the pointer was last seen
    // with the button up: the pointer goes to the piece before the window comes back, so that
    // this is the piece whenever the program gets to these events.
    ASSERT_TRUE(display->xdotool("mouseup 1 mousemove " + piece));
    ASSERT_TRUE(display->xdotool("windowactivate --sync " + *window));
    ASSERT_TRUE(game->waitForLine("state foreground", 60s));

    // The next drag places the piece.
    ASSERT_TRUE(display->xdotool("mousedown 1 mousemove_relative -- 0 -3"));
    ASSERT_TRUE(game->waitForLine("state held ", 60s)) << "the press after the cut drag was lost";
    for (double y : {0.7, 0.6, 0.5}) ASSERT_TRUE(display->xdotool("mousemove " + at(a, 0.5, y)));
    ASSERT_TRUE(display->xdotool("mousemove " + board + " mouseup 1"));
    auto placed = game->waitForLine("state dropped ", 60s);
    ASSERT_TRUE(placed) << "the second drag never ended";
    EXPECT_NE(boardOf(*placed), boardOf(*cut))
        << "the drag after the minimised one did nothing; before it: " << *cut;
    EXPECT_NE(boardOf(*placed).find('1'), std::string::npos);
    game->signal(SIGTERM);
    EXPECT_EQ(game->wait(60s), 0);
}

TEST_F(WindowDesktopTest, TitleIconFullscreenAndTheSizeRememberedForTheNextStart) {
    TempDir data;
    {
        auto game = start({"--window", "480x760"}, data);
        auto window = display->waitForWindow("Block Puzzle");
        ASSERT_TRUE(window) << "no window titled Block Puzzle";
        // The icon is set just after the window appears.
        std::optional<std::string> icon;
        waitUntil([&] {
            icon = display->tool("xprop -id " + *window + " _NET_WM_ICON");
            return icon && icon->find("Icon (128 x 128)") != std::string::npos;
        });
        ASSERT_TRUE(icon);
        EXPECT_NE(icon->find("Icon (128 x 128)"), std::string::npos) << icon->substr(0, 80);
        // F11 fills the screen (the portrait game in the middle of it) and F11 again gives the
        // window back.
        ASSERT_TRUE(display->xdotool("windowactivate --sync " + *window + " key F11"))
            << display->managerReport();
        std::optional<VirtualDisplay::Geometry> full;
        waitUntil([&] {
            full = display->geometry(*window);
            return full && full->width == 1366;
        });
        ASSERT_TRUE(full);
        EXPECT_EQ(full->width, 1366);
        EXPECT_EQ(full->height, 768);
        auto shot = display->waitForStill(*window);  // drawn at the new size
        ASSERT_TRUE(shot);
        const Area inFull = gameArea(*shot, *full);
        // The game was laid out for the first window's own shape, 480 x 760.
        EXPECT_NEAR(static_cast<double>(inFull.width) / inFull.height, 480.0 / 760.0, 0.01);
        EXPECT_GT(inFull.leftBar, 400);
        ASSERT_TRUE(display->xdotool("key F11"));
        waitUntil([&] {
            full = display->geometry(*window);
            return full && full->width == 480;
        });
        EXPECT_EQ(full->width, 480);
        ASSERT_TRUE(display->xdotool("windowsize --sync " + *window + " 520 700"));
        // The program has taken the new size in once it draws the game letterboxed into it.
        EXPECT_TRUE(waitUntil([&] {
            auto now = display->geometry(*window);
            auto picture = display->screenshot();
            if (!now || !picture || now->width != 520 || now->height != 700) return false;
            const Area inside = gameArea(*picture, *now);
            return inside.leftBar > 20 && std::abs(inside.leftBar - inside.rightBar) <= 3 &&
                   std::abs(static_cast<double>(inside.width) / inside.height - 480.0 / 760.0) <
                       0.01;
        })) << "never drawn at 520 x 700";
        game->signal(SIGTERM);
        ASSERT_EQ(game->wait(60s), 0);
    }
    EXPECT_NE(fileText(data.path() / "window_state.txt").find(" 520 700 "), std::string::npos);
    auto again = start({}, data);
    auto window = display->waitForWindow("Block Puzzle");
    ASSERT_TRUE(window) << display->managerReport();
    std::optional<VirtualDisplay::Geometry> g;
    waitUntil([&] {
        g = display->geometry(*window);
        return g && g->width == 520 && g->height == 700;
    });
    ASSERT_TRUE(g);
    EXPECT_EQ(g->width, 520);
    EXPECT_EQ(g->height, 700);
    again->signal(SIGTERM);
    EXPECT_EQ(again->wait(60s), 0);
}

}  // namespace

// The window reopens where it was, to the pixel, start after start (the frame's corner is kept,
// not the inside's, which a window manager would take for the frame's and put a title bar
// lower), and a maximised window reopens maximised.
TEST_F(WindowDesktopTest, TheWindowReopensExactlyWhereItWasAndMaximisedStaysSo) {
    TempDir data;
    // The inside's place on screen once the program runs and the window manager has settled.
    auto settledPlace = [&](const std::string& window) {
        std::optional<VirtualDisplay::Geometry> last, now;
        for (int i = 0; i < 600; ++i) {
            now = display->geometry(window);
            if (now && last && now->x == last->x && now->y == last->y && i >= 5) break;
            last = now;
            pollInterval();
        }
        return now;
    };
    // The program gone, and its window with it: the next start's window search must not find
    // the old one, which a busy display server may still show for a moment.
    auto quit = [&](ProgramRunner& game, const std::string& window) {
        game.signal(SIGTERM);
        const int status = game.wait(60s);
        EXPECT_TRUE(waitUntil([&] { return !display->geometry(window); })) << "the window stayed";
        return status;
    };
    std::optional<VirtualDisplay::Geometry> first;
    {
        // Small enough that the frame fits on the screen where it is moved, so nothing is
        // clamped.
        auto game = start({"--window", "400x560"}, data);
        auto window = display->waitForWindow("Block Puzzle");
        ASSERT_TRUE(window) << display->managerReport();
        ASSERT_TRUE(game->waitForLine("state screen Main_Menu", 60s));
        ASSERT_TRUE(display->xdotool("windowmove --sync " + *window + " 300 120"));
        first = settledPlace(*window);
        ASSERT_TRUE(first);
        ASSERT_EQ(quit(*game, *window), 0);
    }
    for (int start2 = 0; start2 < 2; ++start2) {
        SCOPED_TRACE("restart " + std::to_string(start2 + 1));
        auto game = start({}, data);
        auto window = display->waitForWindow("Block Puzzle");
        ASSERT_TRUE(window) << display->managerReport();
        ASSERT_TRUE(game->waitForLine("state screen Main_Menu", 60s));
        auto again = settledPlace(*window);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->x, first->x);
        EXPECT_EQ(again->y, first->y) << fileText(data.path() / "window_state.txt");
        EXPECT_EQ(again->width, first->width);
        EXPECT_EQ(again->height, first->height);
        ASSERT_EQ(quit(*game, *window), 0);
    }

    // Maximised through the window manager, as its title bar's button does (a double click on
    // the bar proved unreliable: a loaded window manager took it for two single clicks).
    {
        auto game = start({}, data);
        auto window = display->waitForWindow("Block Puzzle");
        ASSERT_TRUE(window) << display->managerReport();
        ASSERT_TRUE(game->waitForLine("state screen Main_Menu", 60s));
        ASSERT_TRUE(settledPlace(*window));
        // Asked again every few looks: a request that reaches a busy window manager before it
        // has taken the window on is dropped.
        std::optional<std::string> state;
        int looks = 0;
        waitUntil([&] {
            if (looks++ % 20 == 0)
                display->tool("wmctrl -i -r " + *window + " -b add,maximized_vert,maximized_horz");
            state = display->tool("xprop -id " + *window + " _NET_WM_STATE");
            return state && state->find("_NET_WM_STATE_MAXIMIZED_VERT") != std::string::npos;
        });
        ASSERT_TRUE(state);
        ASSERT_NE(state->find("_NET_WM_STATE_MAXIMIZED_VERT"), std::string::npos)
            << *state << "\n"
            << display->managerReport();
        // The program has seen the new state once it has drawn the game at the new size.
        ASSERT_TRUE(display->waitForStill(*window));
        ASSERT_EQ(quit(*game, *window), 0);
    }
    const std::string saved = fileText(data.path() / "window_state.txt");
    EXPECT_EQ(saved.substr(saved.size() - 4), "1 1\n") << saved;  // placed, maximised
    auto game = start({}, data);
    auto window = display->waitForWindow("Block Puzzle");
    ASSERT_TRUE(window) << display->managerReport();
    std::optional<std::string> state;
    waitUntil([&] {
        state = display->tool("xprop -id " + *window + " _NET_WM_STATE");
        return state && state->find("_NET_WM_STATE_MAXIMIZED_VERT") != std::string::npos;
    });
    ASSERT_TRUE(state);
    EXPECT_NE(state->find("_NET_WM_STATE_MAXIMIZED_VERT"), std::string::npos) << *state;
    EXPECT_NE(state->find("_NET_WM_STATE_MAXIMIZED_HORZ"), std::string::npos) << *state;
    // It still knows where to go back to: the place it had before it was maximised.
    EXPECT_NE(saved.find(std::to_string(first->width) + " " + std::to_string(first->height)),
              std::string::npos)
        << saved;
    EXPECT_EQ(quit(*game, *window), 0);
}

// A phone's system says "the app leaves the screen" and may then kill the process without
// another word. SIGUSR1 puts that very event (SDL_APP_WILLENTERBACKGROUND) into the window's
// SDL queue; after SIGKILL the next start shows the board as it was.
TEST_F(WindowDesktopTest, TheAppLeavingTheScreenThenKilledResumesTheSameBoard) {
    TempDir data;
    std::string idle;
    {
        auto game = start(
            {"--window", "405x720", "--autoplay", "1", "--autoplay-moves", "3", "--seed", "3"},
            data);
        auto line = game->waitForLine("state idle ", 120s);
        ASSERT_TRUE(line) << "the bot never stopped after three moves";
        idle = stateOf(*line);
        ASSERT_NE(idle.find('1'), std::string::npos);
        game->signal(SIGUSR1);
        auto background = game->waitForLine("state background ", 60s);
        ASSERT_TRUE(background);
        EXPECT_EQ(stateOf(*background), idle);
        game->signal(SIGKILL);
        EXPECT_EQ(game->wait(60s), 128 + SIGKILL);
    }
    ProgramRunner resumed({"--headless", "--dump-state", "--frames", "600", "--quiet", "--data-dir",
                           data.path().string()});
    auto shown = resumed.waitForLine("state shown ");
    ASSERT_TRUE(shown);
    EXPECT_EQ(stateOf(*shown), idle);
    EXPECT_EQ(resumed.wait(), 0);
}

// The display going away under the game (the X server ending) ends the program with the X
// library's exit, not an abort: nothing the program leaves running at exit may be torn down
// under it. (What was played since the last save point is not saved then: the X library exits
// from inside a frame.)
TEST_F(WindowDesktopTest, TheDisplayGoingAwayEndsTheProgramWithAnExitNotACrash) {
    TempDir data;
    auto game = start(
        {"--window", "405x720", "--autoplay", "1", "--autoplay-moves", "3", "--seed", "3"}, data);
    ASSERT_TRUE(game->waitForLine("state idle ", 120s))
        << "the bot never stopped after three moves";
    display->stopServer();
    const int status = game->wait(60s);
    EXPECT_GE(status, 0) << "the program did not end without its display";
    EXPECT_LT(status, 128) << "the program died of signal " << status - 128;
}

// The renderer SDL uses on a phone, OpenGL ES 2 (Mesa here), draws the menu as the software
// renderer does, within a small tolerance for rasterising differences.
TEST_F(WindowDesktopTest, TheOpenGlEs2RendererDrawsTheMenuAsTheSoftwareOneDoes) {
    struct Run {
        std::string driver;
        std::optional<VirtualDisplay::Picture> shot;
        Area area;
    };
    std::vector<Run> runs{{"software", {}, {}}, {"opengles2", {}, {}}};
    for (Run& run : runs) {
        TempDir data;
        Launch launch = display->launch();
        launch.env.emplace_back("SDL_RENDER_DRIVER", run.driver);
        std::vector<std::string> args{"--window",   "405x720",           "--seed",
                                      "5",          "--dump-state",      "--quiet",
                                      "--data-dir", data.path().string()};
        ProgramRunner game(args, launch);
        auto window = display->waitForWindow("Block Puzzle");
        ASSERT_TRUE(window) << display->managerReport();
        ASSERT_TRUE(waitForScreen(data, "Main_Menu"));
        ASSERT_TRUE(display->waitForStill(*window));  // the menu's entrance is over
        const std::string log = fileText(data.path() / "blockgame.log");
        if (log.find("drawing with the " + run.driver + " renderer") == std::string::npos)
            GTEST_SKIP() << "SDL gave no " << run.driver << " renderer here: " << log;
        auto g = display->geometry(*window);
        run.shot = display->screenshot();
        ASSERT_TRUE(g && run.shot);
        run.area = gameArea(*run.shot, *g);
        game.signal(SIGTERM);
        EXPECT_EQ(game.wait(60s), 0);
    }
    const Area& a = runs[0].area;
    const Area& b = runs[1].area;
    ASSERT_NEAR(a.width, b.width, 2);
    ASSERT_NEAR(a.height, b.height, 2);
    int samples = 0, close = 0;
    for (int j = 1; j < 40; ++j) {
        for (int i = 1; i < 24; ++i) {
            const auto p = runs[0].shot->at(a.x + i * a.width / 24, a.y + j * a.height / 40);
            const auto q = runs[1].shot->at(b.x + i * b.width / 24, b.y + j * b.height / 40);
            ++samples;
            if (std::abs(p.r - q.r) <= 24 && std::abs(p.g - q.g) <= 24 && std::abs(p.b - q.b) <= 24)
                ++close;
        }
    }
    EXPECT_GE(close * 100, samples * 95) << close << " of " << samples << " samples agree";
}
