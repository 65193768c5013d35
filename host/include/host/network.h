// Whether the device is online, as the host knows it. Static only.
#pragma once

class Network {
public:
    // The host's "isInternetConnectionEnableJNI"; false when the host lacks it. Any thread.
    static bool isNetworkAvailable();

    Network() = delete;
};
