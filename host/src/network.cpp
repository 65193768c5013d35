/*
 * Asks the host about the connection; no answer is stored here.
 */
#include "host/network.h"

#include "host/host_bridge.h"

bool Network::isNetworkAvailable() {
    return HostBridge::jniCommonBoolCall("isInternetConnectionEnableJNI",
                                         "com/pelvon/utility/Network");
}
