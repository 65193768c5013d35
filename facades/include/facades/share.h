// The host's share sheet and the application's store page.
#pragma once

#include <string>

class Share {
public:
    // The host composes the shared text itself; title and link are not passed on.
    static void shareContent(const std::string& title, const std::string& link);
    static void shareStore();
    // Opens the store page link of this build with the system's opener.
    static void openAppInStore();

    Share() = delete;
};
