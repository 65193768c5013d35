// The one map that every service hands to the host's "trackingEventWithParameters".
#pragma once

#include <string>

#include "engine/value.h"

namespace tracking {

// {"event_name": name} plus the int, double, bool and string parameters; a parameter called
// "event_name" wins.
engine::Value eventParameters(const std::string& name, engine::ValueMap parameters);

}  // namespace tracking
