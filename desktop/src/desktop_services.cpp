#include "desktop_services.h"

#include <SDL.h>
#include <sys/utsname.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include <blockgame/build_settings.h>
#include <engine/director.h>
#include <engine/log.h>
#include <game/start_game.h>
#include <host/host_bridge.h>
#include <host/local_host.h>

namespace desktop {

namespace {

constexpr const char* kUtility = "com/pelvon/utility/Utility";
constexpr const char* kNetwork = "com/pelvon/utility/Network";
constexpr const char* kGameServices = "sonar/systems/framework/SonarFrameworkFunctions";

struct Key {
    std::string classPath, method, signature;
};

std::vector<Key>& registered() {
    static std::vector<Key> keys;
    return keys;
}

void add(const std::string& classPath, const std::string& method, const std::string& signature,
         LocalHost::Method function) {
    LocalHost::registerMethod(classPath, method, signature, std::move(function));
    registered().push_back({classPath, method, signature});
}

// The window's size in dp. A phone-sized window is one pixel per dp; taller frames (the
// 640 x 1136 offscreen one) count as denser screens, as phones with those pixels are.
int frameDp(bool width) {
    const engine::Size frame = engine::director().frameSize();
    const float density = std::max(1.0f, std::round(frame.height / 720.0f));
    return static_cast<int>((width ? frame.width : frame.height) / density);
}

std::string osVersion() {
    utsname name{};
    if (uname(&name) != 0) return "";
    return name.release;
}

}  // namespace

bool isOpenableUrl(const std::string& url) {
    const bool https = url.rfind("https://", 0) == 0;
    if (!https && url.rfind("http://", 0) != 0) return false;
    if (url.size() > 2048) return false;
    for (unsigned char c : url) {
        // Letters, digits and the URL punctuation only: no spaces, quotes or control bytes.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') ||
                        std::string_view("-._~:/?#[]@!$&()*+,;=%").find(static_cast<char>(c)) !=
                            std::string_view::npos;
        if (!ok) return false;
    }
    // A host of its own: not empty ("https://?q"), not an option ("-o..."), and no user part,
    // which would let "https://store.example@other.example/" show one site and open another.
    const std::size_t hostStart = url.find("://") + 3;
    const std::size_t hostEnd = std::min(url.find_first_of("/?#", hostStart), url.size());
    const std::string_view host = std::string_view(url).substr(hostStart, hostEnd - hostStart);
    if (host.empty() || host.find('@') != std::string_view::npos) return false;
    const unsigned char first = static_cast<unsigned char>(host.front());
    return std::isalnum(first) != 0 || first == '[';
}

class DesktopServices::System : public engine::SystemServices {
public:
    explicit System(DesktopServices& owner) : owner_(owner) {}
    void showMessageBox(const std::string& message, const std::string& title) override {
        engine::logf("message box: %s: %s", title.c_str(), message.c_str());
        // Where the desktop cannot show a dialog, the notice still tells the player.
        if (!owner_.options_.window ||
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(),
                                     nullptr) != 0) {
            owner_.notices_.show(title + " " + message, 3.0f);
        }
    }
    bool openUrl(const std::string& url) override {
        if (!isOpenableUrl(url)) {
            engine::logLine("refusing to open a link that is not a plain web address");
            return false;
        }
        owner_.urls_.push_back(url);
        owner_.notices_.show("Opening the store page", 2.0f);
        if (!owner_.options_.window) {
            engine::logf("headless: not opening %s", url.c_str());
            return true;
        }
        // SDL hands the link to the desktop's opener without a shell.
        if (SDL_OpenURL(url.c_str()) != 0) {
            engine::logf("cannot open %s: %s", url.c_str(), SDL_GetError());
            return false;
        }
        return true;
    }

private:
    DesktopServices& owner_;
};

DesktopServices::DesktopServices(NoticeView& notices, DesktopServicesOptions options)
    : notices_(notices), options_(options), system_(std::make_shared<System>(*this)) {
    engine::setSystem(system_);
    registerMethods();
}

DesktopServices::~DesktopServices() {
    for (const Key& key : registered()) {
        LocalHost::unregisterMethod(key.classPath, key.method, key.signature);
    }
    registered().clear();
    engine::setSystem(std::make_shared<engine::RecordingSystemServices>());
}

void DesktopServices::registerMethods() {
    const std::string share = HostBridge::appClassPath("Share");
    const std::string activity = HostBridge::appClassPath("AppActivity");
    const std::string appUtility = HostBridge::appClassPath("Utility");
    const std::string text = "()Ljava/lang/String;";

    add(kUtility, "getScreenWidthDp", "()I", [](const HostArgs&) { return frameDp(true); });
    add(kUtility, "getScreenHeightDp", "()I", [](const HostArgs&) { return frameDp(false); });
    add(kUtility, "isTablet", "()Z",
        [](const HostArgs&) { return std::min(frameDp(true), frameDp(false)) >= 600; });
    add(kUtility, "isLimitedAdTracking", "()Z", [](const HostArgs&) { return false; });
    // The name the window and the dialogs show, so the two cannot drift apart.
    add(kUtility, "getAppName", text, [](const HostArgs&) { return std::string(kWindowTitle); });
    add(kUtility, "getAppPackageName", text,
        [](const HostArgs&) { return std::string(blockgame::settings::kAppPackageId); });
    add(kUtility, "getDeviceCountry", text, [](const HostArgs&) { return std::string("US"); });
    add(kUtility, "getDeviceModel", text, [](const HostArgs&) { return std::string("Desktop"); });
    add(kUtility, "getDeviceOSVersion", text, [](const HostArgs&) { return osVersion(); });
    const bool online = options_.networkAvailable;
    add(kNetwork, "isInternetConnectionEnableJNI", "()Z",
        [online](const HostArgs&) { return online; });

    add(share, "showShareJNI", "(Z)V", [this](const HostArgs&) {
        showShare();
        return HostResult{};
    });
    add(activity, "NotifyLeaving", "()V", [this](const HostArgs&) {
        notices_.show("Press back again to exit");
        return HostResult{};
    });
    registerGameServices();
    add(appUtility, "setupLocalNotifications", "()V", [](const HostArgs&) {
        engine::logLine("reminders scheduled");
        return HostResult{};
    });
    add(appUtility, "cancelLocalNotifications", "()V", [](const HostArgs&) {
        engine::logLine("reminders cancelled");
        return HostResult{};
    });
}

// The desktop answers like a device without game services: nobody signs in, and a sign-in
// fails quietly, as the splash's silent one does on a phone that has none. Scores stay local;
// the pause menu shows the local leaderboard of the data folder instead.
void DesktopServices::registerGameServices() {
    add(kGameServices, "isSignedIn", "()Z", [](const HostArgs&) { return false; });
    add(kGameServices, "gameServicesSignIn", "()V", [](const HostArgs&) {
        engine::logLine("game services: none on the desktop, the sign-in fails");
        return HostResult{};
    });
    add(kGameServices, "showLeaderboard", "(Ljava/lang/String;)V", [](const HostArgs&) {
        engine::logLine("game services: none on the desktop, no online leaderboard");
        return HostResult{};
    });
    add(kGameServices, "submitScore", "(Ljava/lang/String;I)V", [](const HostArgs&) {
        engine::logLine("leaderboard: no game services on the desktop, the score stays local");
        return HostResult{};
    });
    add(kGameServices, "getScore", "(Ljava/lang/String;)I", [](const HostArgs&) { return -1; });
}

// The host composes what is shared. The desktop has no share sheet: the text goes on the
// clipboard, to be pasted wherever the player likes, and shows wrapped in a notice.
void DesktopServices::showShare() {
    const std::string text = shareText();
    std::string heading = "Share text";
    if (options_.window) {
        if (SDL_SetClipboardText(text.c_str()) == 0) {
            heading = "Copied";
        } else {
            engine::logf("share: the clipboard cannot be set: %s", SDL_GetError());
        }
    }
    notices_.show(heading + "\n" + text, 4.0f);
}

std::string shareText() {
    return std::string("Fit the pieces, clear the lines: can you beat my best in ") +
           blockgame::settings::kDisplayName + "? " + blockgame::settings::kStoreLink;
}

}  // namespace desktop
