// The local reminder notifications and the screen's safe-zone insets.
#pragma once

class Utility {
public:
    // When the application goes to the background / comes back.
    static void setupLocalNotifications();
    static void cancelLocalNotifications();
    // The unsafe bands at the top and bottom of the screen, in design units; none on Android.
    static float getSafeZoneTopPadding() { return 0.0f; }
    static float getSafeZoneBottomPadding() { return 0.0f; }

    Utility() = delete;
};
