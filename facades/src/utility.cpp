/*
 * Forwards both reminder calls to the host's Utility class over JNI; no notification state is kept
 * here.
 */
#include "facades/utility.h"

#include "host/host_bridge.h"

void Utility::setupLocalNotifications() {
    HostBridge::jniCommonVoidCall("setupLocalNotifications", HostBridge::appClassPath("Utility"));
}

void Utility::cancelLocalNotifications() {
    HostBridge::jniCommonVoidCall("cancelLocalNotifications", HostBridge::appClassPath("Utility"));
}
