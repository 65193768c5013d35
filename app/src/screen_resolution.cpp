/*
 * Fits the layout to the window and points the file search at the largest picture set.
 * setupScreenResolution sets the design size that screens read while they are built, so it has to
 * run before them.
 */
#include "app/screen_resolution.h"

#include <algorithm>
#include <string>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"

namespace {

struct ResourceSet {
    engine::Size size;
    char directory[100];
};

// Only the largest set is used; the smaller ones stay for reference.
constexpr ResourceSet kResources[] = {
    {{320, 568}, "img1x"},
    {{640, 1136}, "img2x"},
    {{1280, 2272}, "img4x"},
};
constexpr const ResourceSet& kLargeResource = kResources[2];

}  // namespace

constinit engine::Singleton<ScreenResolution> ScreenResolution::_instance{
    [] { return new ScreenResolution(); }};

engine::Size ScreenResolution::designSizeFor(engine::Size frame) {
    // Written as "not greater than zero" so that a NaN size is caught too, not just zero and
    // negative ones.
    if (!(frame.width > 0) || !(frame.height > 0)) {
        // A view without a size would divide by zero; lay out at the plain design size instead.
        engine::logf("screen resolution: frame %gx%g has no size, using %gx%g", frame.width,
                     frame.height, kDesignWidth, kDesignHeight);
        return {kDesignWidth, kDesignHeight};
    }
    // Starts from the full design height and takes the width that matches the frame's shape.
    // Within the limits, h comes out as kDesignHeight again. A frame too narrow is raised to
    // kDesignWidth and h grows beyond the design height; one too wide is held at kMaxDesignWidth
    // and h shrinks.
    float w = kDesignHeight * frame.width / frame.height;
    w = std::clamp(w, kDesignWidth, kMaxDesignWidth);
    const float h = w * frame.height / frame.width;
    return {w, h};
}

void ScreenResolution::setupScreenResolution() {
    auto& director = engine::director();
    director.setDesignSize(designSizeFor(director.frameSize()));

    const std::string newFolder = std::string(kLargeResource.directory) + "/new";
    engine::files().setSearchPaths({"raw/", kLargeResource.directory, newFolder});

    director.setContentScaleFactor(std::min(kLargeResource.size.width / kDesignWidth,
                                            kLargeResource.size.height / kDesignHeight));
}
