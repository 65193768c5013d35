/*
 * Forwards two questions: where a picture shows goes to the engine, the screen name to the
 * tracking manager.
 */
#include "scene_probe.h"

#include <engine/picture_search.h>
#include <tracking/tracking_manager.h>

namespace desktop {

std::optional<engine::Vec2> findPicture(const std::string& name) {
    return engine::findShownPicture(name);
}

std::string currentScreenName() {
    return TrackingManager::GetInstance()->GetCurrentSceneName();
}

}  // namespace desktop
