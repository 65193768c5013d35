// The lifecycle of the application as the services see it. TrackingManager, AdManager and
// PelvonService implement it; PelvonUtility calls them, always in that order.
#pragma once

class ApplicationStateListener {
public:
    virtual ~ApplicationStateListener() = default;
    virtual void AppDidFinishLaunching() = 0;
    virtual void AppEnterBackground() = 0;
    virtual void AppEnterForeground() = 0;
    virtual void AppFocusChanged(bool hasFocus) = 0;
};
