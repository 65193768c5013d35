// Fixes the design resolution, the resource folders and the content scale before the first scene.
// Main thread only.
#pragma once

#include "engine/geometry.h"
#include "engine/singleton.h"

class ScreenResolution {
public:
    static ScreenResolution* getInstance() { return _instance.get(); }
    // Tests only: the next getInstance() makes a new instance, as a new process would.
    static void resetInstanceForTesting() { _instance.reset(); }

    // Design size for the director's frame size, search paths "raw/", "img4x", "img4x/new",
    // content scale 2.
    void setupScreenResolution();

    // The design size for a frame of fw x fh pixels: 1136 units high at the frame's aspect ratio,
    // with the width held between 640 and 810 and the height following the ratio.
    static engine::Size designSizeFor(engine::Size frame);

    static constexpr float kDesignWidth = 640;
    static constexpr float kDesignHeight = 1136;
    static constexpr float kMaxDesignWidth = 810;

private:
    ScreenResolution() = default;
    static engine::Singleton<ScreenResolution> _instance;
};
