// The desktop host's notices and its link opener, with the real menu and rate popup on the
// headless director: the leaving notice and the quit on the second back press, the share sheet as
// a notice, and the store page opened only by the player's rating, never by a headless run and
// never for a link that is not a plain web address. A stand-in `xdg-open` on PATH (the program
// SDL hands links to) records what would have reached the desktop's opener.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <blockgame/build_settings.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

#include <app/menu_scene.h>
#include <app/popup_rate.h>
#include <app/screens.h>
#include <engine/audio.h>
#include <engine/director.h>
#include <engine/files.h>
#include <engine/input.h>
#include <engine/label.h>
#include <engine/store.h>
#include <engine/texture.h>
#include <facades/leader_board.h>
#include <facades/setting.h>
#include <host/local_host.h>

#include "ad_view.h"
#include "desktop_services.h"
#include "fresh_process.h"
#include "game_resources.h"
#include "log_capture.h"
#include "notice_view.h"

namespace {

class DesktopNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test_support::startGameDirector());
        fresh.recordAgain();  // the backend brought players of its own

        // The stand-in opener goes first on PATH.
        std::filesystem::create_directories(dir / "bin");
        const std::filesystem::path opener = dir / "bin" / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened().string()
                              << "'\n";
        chmod(opener.c_str(), 0755);
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        setenv("PATH", ((dir / "bin").string() + ":" + oldPath_).c_str(), 1);
    }

    void TearDown() override {
        services.reset();
        notices.reset();
        engine::director().shutdown();
        setenv("PATH", oldPath_.c_str(), 1);
    }

    // The desktop host as the program sets it up: headless, or for a window.
    void startHost(bool window, bool online = false) {
        notices = std::make_unique<desktop::NoticeView>();
        services = std::make_unique<desktop::DesktopServices>(
            *notices, desktop::DesktopServicesOptions{window, online});
    }

    void showMenu() {
        scene = MenuScene::createScene();
        menu = std::dynamic_pointer_cast<MenuScene>(scene->children().at(0));
        ASSERT_NE(menu, nullptr);
        engine::director().runScene(scene);
        frames(1);
    }

    // One frame as the program's loop runs it: the engine, then the notices.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::director().step(engine::kFrameStep);
            notices->sync(engine::kFrameStep);
        }
    }

    static void tap(const engine::Node& node) {
        const engine::Size s = node.contentSize();
        engine::director().injectTap(node.convertToWorldSpace({s.width / 2, s.height / 2}));
    }

    // Text without its spaces and line breaks, which wrapping moves about.
    static std::string squashed(std::string text) {
        std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
        return text;
    }

    // The text of the notice on the running scene, empty when none is drawn.
    static std::string drawnNotice() {
        auto running = engine::director().runningScene();
        if (!running) return "";
        for (const auto& child : running->children()) {
            if (child->localZOrder() != 100001) continue;
            for (const auto& inside : child->children()) {
                if (auto label = std::dynamic_pointer_cast<engine::Label>(inside))
                    return label->string();
            }
        }
        return "";
    }

    // A rate popup on the menu as the game-over screen opens it (question, then stars), with
    // `stars` tapped; then the time it takes to go to the store.
    void rateWithStars(int stars) {
        popup = std::make_shared<PopupRate>();
        menu->addChild(popup);
        popup->showPopup(false, "Game_Over");
        frames(25);
        tap(*popup->yesButton());
        frames(13);
        tap(*popup->star(stars));
    }

    std::filesystem::path opened() const { return dir / "opened.txt"; }
    // The links the stand-in opener received, waiting a bounded time for `expected` of them (the
    // opener runs in a process of its own).
    std::vector<std::string> openerLinks(std::size_t expected) const {
        std::vector<std::string> links;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (true) {
            links.clear();
            std::ifstream in(opened());
            for (std::string line; std::getline(in, line);) links.push_back(line);
            if (links.size() >= expected || std::chrono::steady_clock::now() >= until) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return links;
    }

    test_support::FreshProcess fresh;
    const test_support::TempDir& dir = fresh.store.dir();
    test_support::LogCapture log;
    std::unique_ptr<desktop::NoticeView> notices;
    std::unique_ptr<desktop::DesktopServices> services;
    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<MenuScene> menu;
    std::shared_ptr<PopupRate> popup;

private:
    std::string oldPath_;
};

TEST_F(DesktopNoticeTest, FirstBackOnTheMenuShowsTheLeavingNoticeAndTheSecondQuits) {
    startHost(false);
    showMenu();
    engine::director().injectKeyReleased(engine::keys::kBack);
    frames(1);
    EXPECT_EQ(drawnNotice(), "Press back again to exit");
    EXPECT_TRUE(log.contains("notice: Press back again to exit"));
    EXPECT_FALSE(engine::director().isEnding());

    // A short notice: gone after its two seconds, while the pending exit stays.
    frames(125);
    EXPECT_FALSE(notices->showing());
    EXPECT_EQ(drawnNotice(), "");
    engine::director().injectKeyReleased(engine::keys::kBack);
    EXPECT_TRUE(engine::director().isEnding());
}

// Pause > HOME shows an interstitial over the menu: the Escape that closes the card is the
// card's, not the menu's first back press.
TEST_F(DesktopNoticeTest, EscapeThatClosesTheAdCardIsNotTheMenusBack) {
    startHost(false);
    showMenu();
    desktop::AdView ads;
    ads.presenter().showInterstitialCard();
    ads.sync();
    ASSERT_TRUE(ads.cardShowing());
    engine::director().injectKeyPressed(engine::keys::kEnter);  // not PLAY under the card
    engine::director().injectKeyReleased(engine::keys::kEnter);
    engine::director().injectKeyPressed(engine::keys::kBack);
    engine::director().injectKeyReleased(engine::keys::kBack);
    ads.sync();
    frames(1);
    EXPECT_FALSE(ads.cardShowing());
    EXPECT_FALSE(menu->isExitPending());
    EXPECT_EQ(drawnNotice(), "");
    engine::director().injectKeyReleased(engine::keys::kBack);
    frames(1);
    EXPECT_TRUE(menu->isExitPending()) << "the next Escape is the menu's";
    EXPECT_EQ(drawnNotice(), "Press back again to exit");
}

class DesktopShareTest : public DesktopNoticeTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DesktopShareTest, ShareOnTheMenuShowsTheShareNoticeAndOpensNothing) {
    startHost(GetParam());
    showMenu();
    tap(*menu->shareItem());
    frames(1);
    // The share text, wrapped to the window; in a window it is on the clipboard too.
    const std::string shown = drawnNotice();
    const std::string body = shown.substr(shown.find('\n') + 1);
    EXPECT_EQ(squashed(body), squashed(desktop::shareText()));
    EXPECT_NE(squashed(body).find(blockgame::settings::kStoreLink), std::string::npos);
    for (const auto& child : engine::director().runningScene()->children()) {
        if (child->localZOrder() != 100001) continue;
        for (const auto& inside : child->children()) {
            EXPECT_LE(inside->contentSize().width, engine::director().designSize().width - 100);
        }
    }
    // "Copied" only when the clipboard really holds the text (a window run that has one).
    char* clipboard = SDL_GetClipboardText();
    const bool copied = clipboard && desktop::shareText() == clipboard;
    SDL_free(clipboard);
    EXPECT_EQ(shown.rfind(copied ? "Copied\n" : "Share text\n", 0), 0u) << shown;
    if (!GetParam()) {
        EXPECT_FALSE(copied) << "a headless run leaves the clipboard alone";
    }
    frames(60);
    EXPECT_TRUE(services->openedUrls().empty());
    EXPECT_FALSE(log.contains("not opening"));
    EXPECT_FALSE(log.contains("Opening the store page")) << "the share sheet is not the store";
    EXPECT_FALSE(std::filesystem::exists(opened()));
}

TEST_F(DesktopNoticeTest, WithoutGameServicesTheSignInFailsSilently) {
    // Online, the splash's sign-in reaches the host, which has no game services: nothing shows.
    startHost(false, true);
    showMenu();
    EXPECT_FALSE(LeaderBoard::isSignedIn());
    EXPECT_EQ(LeaderBoard::getOnlineScore(), -1);
    LeaderBoard::authenticate();
    LeaderBoard::showLeaderBoard();
    frames(1);
    EXPECT_FALSE(notices->showing()) << notices->text();
    EXPECT_EQ(drawnNotice(), "");
    EXPECT_TRUE(log.contains("game services: none on the desktop, the sign-in fails"));

    // Offline it is the message box, shown as a notice where there is no dialog.
    services.reset();
    notices.reset();
    startHost(false, false);
    frames(1);
    LeaderBoard::showLeaderBoard();
    frames(1);
    EXPECT_EQ(drawnNotice().rfind("Alert!", 0), 0u) << drawnNotice();
}

INSTANTIATE_TEST_SUITE_P(Modes, DesktopShareTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& mode) {
                             return mode.param ? "Window" : "Headless";
                         });

struct RatingCase {
    int stars;
    bool opensStore;
};

class DesktopRatingTest : public DesktopNoticeTest,
                          public ::testing::WithParamInterface<RatingCase> {};

TEST_P(DesktopRatingTest, HeadlessRunsRecordTheStorePageButNeverOpenIt) {
    startHost(false);
    showMenu();
    frames(120);
    EXPECT_TRUE(services->openedUrls().empty()) << "nothing before the player rates";
    rateWithStars(GetParam().stars);
    frames(150);  // the store message, then the store
    if (GetParam().opensStore) {
        EXPECT_EQ(services->openedUrls(),
                  std::vector<std::string>{blockgame::settings::kStoreLink});
        EXPECT_TRUE(
            log.contains(std::string("headless: not opening ") + blockgame::settings::kStoreLink));
        EXPECT_EQ(notices->text(), "Opening the store page");
    } else {
        EXPECT_TRUE(services->openedUrls().empty());
        EXPECT_FALSE(log.contains("not opening"));
    }
    EXPECT_FALSE(std::filesystem::exists(opened())) << "a headless run reached the opener";
}

INSTANTIATE_TEST_SUITE_P(Stars, DesktopRatingTest,
                         ::testing::Values(RatingCase{3, false}, RatingCase{4, true},
                                           RatingCase{5, true}),
                         [](const ::testing::TestParamInfo<RatingCase>& rating) {
                             return std::to_string(rating.param.stars) + "Stars";
                         });

TEST_F(DesktopNoticeTest, InAWindowFiveStarsHandTheStorePageToTheSystemOpener) {
    startHost(true);
    showMenu();
    rateWithStars(5);
    frames(150);
    EXPECT_EQ(services->openedUrls(), std::vector<std::string>{blockgame::settings::kStoreLink});
    EXPECT_EQ(openerLinks(1), std::vector<std::string>{blockgame::settings::kStoreLink});
}

TEST_F(DesktopNoticeTest, OnlyPlainWebAddressesReachTheOpener) {
    const std::vector<std::string> refused = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com/file",
        "mailto:someone@example.com",
        " https://example.com/",
        "https://example.com/a b",
        "https://example.com/\"quoted\"",
        "https://example.com/'x'",
        "https://example.com/\nsecond",
        "https://example.com/`id`",
        "https://example.com/<x>",
        "http://",
        "https:///etc/passwd",
        "https://-oProxyCommand=x/",
        "https://:443/",
        "https://?q=1",
        "https://#top",
        "https://store.example@other.example/",
        "https://" + std::string(2100, 'a') + ".example/",
    };
    const std::vector<std::string> allowed = {
        blockgame::settings::kStoreLink,
        "http://127.0.0.1:8080/path?key=value&x=%20#part",
        "https://[::1]/x",
        "https://example.com",
    };
    for (const std::string& url : refused) EXPECT_FALSE(desktop::isOpenableUrl(url)) << url;
    for (const std::string& url : allowed) EXPECT_TRUE(desktop::isOpenableUrl(url)) << url;

    // The same through the system services of a window run.
    startHost(true);
    for (const std::string& url : refused) {
        EXPECT_FALSE(engine::system().openUrl(url)) << url;
    }
    EXPECT_TRUE(services->openedUrls().empty());
    EXPECT_TRUE(log.contains("refusing to open a link that is not a plain web address"));
    ASSERT_TRUE(engine::system().openUrl(blockgame::settings::kStoreLink));
    // Every refused link came first: had one reached the opener, it would be in the file too.
    EXPECT_EQ(openerLinks(1), std::vector<std::string>{blockgame::settings::kStoreLink});
}

}  // namespace
