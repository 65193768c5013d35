#include "program.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include <app/feedback_sender.h>
#include <app/game_application.h>
#include <backend/pelvon_service.h>
#include <desktop_host/desktop_host.h>
#include <engine/app_events.h>
#include <engine/director.h>
#include <engine/disk_writer.h>
#include <engine/events.h>
#include <engine/files.h>
#include <engine/http.h>
#include <engine/log.h>
#include <engine/random.h>
#include <engine/save_status.h>
#include <engine/scheduler.h>
#include <engine/store.h>
#include <facades/setting.h>
#include <game/main_game.h>
#include <game/running_game.h>
#include <game/start_game.h>
#include <stats/local_leaderboard.h>
#include <tracking/country_lookup.h>

#include "ad_view.h"
#include "autoplay_bot.h"
#include "data_dir_start.h"
#include "desktop_services.h"
#include "game_window.h"
#include "lifecycle.h"
#include "move_report.h"
#include "notice_view.h"
#include "resource_location.h"
#include "save_notice_view.h"
#include "scene_probe.h"
#include "screenshot_walk.h"
#include "signals.h"
#include "simulated_clock.h"

namespace desktop {

namespace {

void printLine(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool applyUrlOverrides(const Options& o) {
    bool ok = true;
    if (!o.backendUrl.empty()) ok = PelvonService::setBaseUrlOverride(o.backendUrl) && ok;
    if (!o.feedbackUrl.empty()) ok = FeedbackSender::setBaseUrlOverride(o.feedbackUrl) && ok;
    if (!o.countryUrl.empty()) ok = tracking::setCountryLookupBaseUrlOverride(o.countryUrl) && ok;
    return ok;
}

// The view of a run without a window. A window run has opened its window before the start-up,
// which then makes no view of its own.
engine::BackendOptions backendOptions(const Options& o) {
    engine::BackendOptions b;
    b.mode = o.screenshotDir.empty() ? engine::BackendMode::Null : engine::BackendMode::Offscreen;
    b.frameSize = {640, 1136};
    return b;
}

// Everything one frame does besides the engine's own work.
struct FrameWork {
    const Options& options;
    Lifecycle& lifecycle;
    AdView& ads;
    NoticeView& notices;
    SaveNoticeView& saveNotice;
    AutoplayBot* bot = nullptr;
    ScreenshotWalk* walk = nullptr;
    int exitCode = 0;
    std::uint64_t frames = 0;
    const MainGame* reportedGame = nullptr;
    std::string reportedScreen = {};
    MoveReport moves{printLine};

    void run(float dt) {
        ++frames;
        if (bot) {
            const auto status = bot->step();
            if (status == AutoplayBot::Status::Failed) {
                std::fprintf(stderr, "%s\n", bot->failure().c_str());
                exitCode = 1;
                engine::director().end();
            } else if (status == AutoplayBot::Status::Done) {
                engine::director().end();
            }
        }
        if (walk) {
            const auto status = walk->step();
            if (status == ScreenshotWalk::Status::Failed) {
                std::fprintf(stderr, "%s\n", walk->failure().c_str());
                exitCode = 1;
                engine::director().end();
            } else if (status == ScreenshotWalk::Status::Done) {
                engine::director().end();
            }
        }
        if (options.dumpState) {
            reportScreen();
            reportShownGame();
        }
        ads.sync();
        notices.sync(dt);
        saveNotice.sync();
        if (options.maxFrames > 0 && frames >= options.maxFrames) engine::director().end();
    }

    // Each screen once it is at rest, the scene change over: from then on it takes touches.
    void reportScreen() {
        if (engine::director().isInTransition()) return;
        const std::string name = currentScreenName();
        if (name.empty() || name == reportedScreen) return;
        reportedScreen = name;
        printLine("state screen " + name);
    }

    // The first sight of each game scene at rest (a resumed game shows what was saved), then
    // the moves of its pieces.
    void reportShownGame() {
        const MainGame* game = runningMainGame();
        if (engine::director().isInTransition()) game = nullptr;
        if (game && game != reportedGame) {
            reportedGame = game;
            printLine("state shown " + describeGame(*game));
        }
        moves.look(game);
    }
};

// A bot at rest after its move limit waits for a signal a frame at a time, as a device would.
constexpr int kRestingFrameMs = 16;

void runHeadlessLoop(FrameWork& work, Lifecycle& lifecycle, SimulatedClock& clock,
                     const std::function<void()>& waitForHost) {
    engine::Director& director = engine::director();
    while (!director.isEnding()) {
        switch (takeSignalRequest()) {
            case SignalRequest::Quit:
                director.end();
                continue;
            case SignalRequest::Background:
                lifecycle.enterBackground();
                break;
            case SignalRequest::Foreground:
                lifecycle.enterForeground();
                break;
            case SignalRequest::None:
                break;
        }
        director.step(engine::kFrameStep);
        clock.advance(engine::kFrameStep);
        // Simulated time runs as fast as the machine goes; the loop only blocks where nothing
        // can change without the outside: in the background until a signal, and, stopped at
        // the move limit, at a device's pace. Where the run waits on events the host has under
        // way (an ad loading, a card closing: the bot at a game over, every step of the
        // screenshot walk), they are delivered before simulated time goes on, or the frames
        // would race past them.
        if (lifecycle.inBackground()) {
            waitForSignal(-1);
            continue;
        }
        if (work.walk || (work.bot && work.bot->waitingOnHost())) waitForHost();
        if (work.bot && work.bot->stoppedAtLimit() && work.options.maxFrames == 0)
            waitForSignal(kRestingFrameMs);
    }
}

}  // namespace

int runProgram(const Options& options) {
    engine::setLogToStderr(!options.quiet);
    // libcurl is set up here, on the main thread before any other thread starts (its global
    // set-up is not safe with other threads about); it is cleaned up when the client goes at exit.
    engine::httpClient();
    installSignalHandlers();

    const ResourceSearch resources = findResources(resourcePlaces(options.resourceDir));
    if (resources.found.empty()) {
        std::fprintf(stderr, "%s\n", missingResourcesMessage(resources).c_str());
        return 2;
    }
    engine::files().setResourceRoot(resources.found);
    const bool window = options.screenshotDir.empty() && !options.headless;
    DataDirLock dataDirLock;  // held until the program returns
    const std::optional<std::filesystem::path> lockedDir =
        openDataDir(options.dataDir, window, dataDirLock);
    if (!lockedDir) return 2;
    const std::filesystem::path& dataDir = *lockedDir;
    std::error_code error;
    engine::setLogFile(dataDir / "blockgame.log");
    if (!options.screenshotDir.empty()) {
        std::filesystem::create_directories(options.screenshotDir, error);
        if (!std::filesystem::is_directory(options.screenshotDir)) {
            std::fprintf(stderr, "blockgame: cannot write screenshots into %s\n",
                         options.screenshotDir.c_str());
            return 2;
        }
    }

    std::shared_ptr<SimulatedClock> clock;
    if (!window) {
        clock = std::make_shared<SimulatedClock>(engine::SystemClock().now());
        engine::setClock(clock);
    }
    const std::uint32_t seed =
        options.seed.value_or(static_cast<std::uint32_t>(engine::SystemClock().now()));
    engine::seedRandom(seed);

    const bool online =
        !options.backendUrl.empty() || !options.feedbackUrl.empty() || !options.countryUrl.empty();
    Options effective = options;
    // A headless run never leaves the machine: the country lookup, which does not ask whether
    // the network is there, goes to a closed loopback port unless a test server is given.
    if (!window && effective.countryUrl.empty()) effective.countryUrl = "http://127.0.0.1:9/";
    if (!applyUrlOverrides(effective)) {
        std::fprintf(stderr, "blockgame: service addresses must be loopback http addresses\n");
        return 2;
    }

    int exitCode = 0;
    bool everythingSaved = true;
    {
        AdView ads;
        NoticeView notices;
        DesktopServices services(notices, {window, online});
        desktop_host::AdFrameworkOptions adOptions;
        adOptions.fill = options.testAds;
        // Simulated time runs far ahead of the framework's real delay; the headless loop waits
        // for its answers, so a short one keeps the runs fast.
        if (!window) adOptions.loadDelay = std::chrono::milliseconds(1);
        auto host =
            std::make_unique<desktop_host::DesktopHost>(dataDir, adOptions, ads.presenter());
        ads.setFramework(&host->ads());

        // The program makes its own window first: the start-up then names no view of its own.
        if (window) openGameWindow(options, dataDir);
        // No game services here: the pause menu's rank button shows this folder's own board.
        stats::LocalLeaderboard::open(dataDir / stats::kLeaderboardFileName);
        // The splash installs and starts the services.
        GameApplication* started = startGame(backendOptions(options));
        if (!started) {
            std::fprintf(stderr, "blockgame: the game could not start\n");
            return 2;
        }
        GameApplication& app = *started;
        if (options.landingPreview)
            Setting::getInstance()->setEnableLandingPreview(*options.landingPreview);
        // The start-up seeds the C generator with the time; the run's seed wins.
        engine::seedRandom(seed);

        Lifecycle lifecycle(app, options.dumpState ? Lifecycle::Output(printLine) : nullptr);
        std::unique_ptr<AutoplayBot> bot;
        if (options.autoplayGames > 0) {
            bot = std::make_unique<AutoplayBot>(
                BotOptions{options.autoplayGames, options.autoplayMoves, seed, window,
                           options.autoplayKeys},
                ads, printLine);
        }
        std::unique_ptr<ScreenshotWalk> walk;
        if (!options.screenshotDir.empty()) {
            walk = std::make_unique<ScreenshotWalk>(options.screenshotDir, ads, notices,
                                                    WalkOptions{seed, options.testAds});
        }
        SaveNoticeView saveNotice([&options](const std::string& text) {
            if (!options.dumpState) return;
            printLine(text.empty() ? "state saving resumed" : "state saving failed " + text);
        });
        FrameWork work{options, lifecycle, ads, notices, saveNotice, bot.get(), walk.get()};
        engine::Scheduler& scheduler = engine::mainScheduler();
        // The bot, the walk and a frame limit need every frame; a person's window draws on
        // demand, so the program's own work then rides on the frames that happen anyway.
        const bool everyFrame = !window || bot || walk || options.maxFrames > 0;
        if (everyFrame) {
            scheduler.scheduleUpdate(
                &work, [&work](float dt) { work.run(dt); }, 1000);
        } else {
            engine::director().setFrameHook([&work](float dt) { work.run(dt); });
        }

        if (window) {
            // The window's lifecycle and shortcuts come from the engine's event loop.
            engine::EventDispatcher& events = engine::eventDispatcher();
            const engine::EventDispatcher::ListenerId listeners[] = {
                events.addCustomListener(
                    engine::app_events::kBackground,
                    [&lifecycle](const auto&) { lifecycle.enterBackground(); }),
                events.addCustomListener(
                    engine::app_events::kForeground,
                    [&lifecycle](const auto&) { lifecycle.enterForeground(); }),
                // Saved at once: the system may not wait for the loop to wind down.
                events.addCustomListener(
                    engine::app_events::kTerminating,
                    [&lifecycle](const auto&) { lifecycle.enterBackground(); }),
                events.addCustomListener(engine::app_events::kToggleFullscreen,
                                         [](const auto&) { toggleFullscreen(); }),
            };
            // SIGUSR1 and SIGUSR2 go through SDL's queue as a phone's lifecycle events do.
            setSignalWaker([] {
                for (SignalRequest r = takeSignalRequest(); r != SignalRequest::None;
                     r = takeSignalRequest()) {
                    if (r == SignalRequest::Quit) engine::Director::requestQuit();
                    if (r == SignalRequest::Background)
                        engine::Director::requestAppBackground(true);
                    if (r == SignalRequest::Foreground)
                        engine::Director::requestAppBackground(false);
                }
            });
            engine::director().run();
            setSignalWaker(nullptr);
            for (const auto id : listeners) events.removeListener(id);
        } else {
            runHeadlessLoop(work, lifecycle, *clock, [&host] { host->ads().waitIdle(); });
        }
        // The way out always passes the background, so a running game is saved.
        lifecycle.enterBackground();
        // One last attempt at whatever could not be written, and the player is told the outcome.
        engine::store().flush();
        engine::finishWrites();
        everythingSaved = engine::saveStatus().retryFailed();
        scheduler.unscheduleUpdate(&work);
        engine::director().setFrameHook(nullptr);
        exitCode = work.exitCode;
        if (walk && exitCode == 0) {
            printLine("screenshots written to " + options.screenshotDir.string());
        }
        host->ads().waitIdle();
        host.reset();
        if (window) rememberGameWindow(dataDir);
        engine::director().shutdown();
        stats::LocalLeaderboard::close();
    }
    engine::setClock(std::make_shared<engine::SystemClock>());
    // The last line says whether the player's data is on the disk; a run that lost some fails.
    if (everythingSaved) {
        printLine("everything was saved");
    } else {
        printLine("not everything was saved: " + engine::saveStatus().reason());
        if (exitCode == 0) exitCode = 1;
    }
    return exitCode;
}

}  // namespace desktop
