// The parts of the desktop host that the player sees or that come from the window: device facts
// (screen size in dp from the window, tablet or not, application name), the share sheet, the
// "leaving" notice, the reminder schedule, message boxes and the system's URL opener. Registered
// with the local host for as long as this object lives. Main thread.
#pragma once

#include <memory>
#include <string>

#include <engine/platform.h>

#include "notice_view.h"

namespace desktop {

struct DesktopServicesOptions {
    bool window = false;            // real message boxes and the system URL opener
    bool networkAvailable = false;  // only loopback test servers are ever reachable here
};

class DesktopServices {
public:
    DesktopServices(NoticeView& notices, DesktopServicesOptions options);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // Links the program opened or would have opened (headless runs open nothing).
    const std::vector<std::string>& openedUrls() const { return urls_; }

private:
    class System;
    void registerMethods();
    void registerGameServices();
    void showShare();

    NoticeView& notices_;
    DesktopServicesOptions options_;
    std::vector<std::string> urls_;
    std::shared_ptr<System> system_;
};

// Whether `url` may be handed to the system opener: http or https with a plain host (no user
// part) and no characters that a shell or an opener could read as something else.
bool isOpenableUrl(const std::string& url);

// What the desktop shares: a line about the game and its store link.
std::string shareText();

}  // namespace desktop
