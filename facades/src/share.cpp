/*
 * Asks the host to show its share sheet and the system to open the store page.
 */
#include "facades/share.h"

#include <blockgame/build_settings.h>

#include "engine/log.h"
#include "engine/platform.h"
#include "host/host_bridge.h"

void Share::shareContent(const std::string& /*title*/, const std::string& /*link*/) {
    HostBridge::jniCommonVoidCall("showShareJNI", HostBridge::appClassPath("Share"), false);
}

void Share::shareStore() {
    HostBridge::jniCommonVoidCall("showShareJNI", HostBridge::appClassPath("Share"), false);
}

void Share::openAppInStore() {
    // The caller gets no result; a failed open is only logged.
    if (!engine::system().openUrl(blockgame::settings::kStoreLink)) {
        engine::logLine("store page could not be opened");
    }
}
