// Optional observer of the remote configuration: may ask for more keys and hears every result.
#pragma once

#include <map>
#include <string>

#include "engine/value.h"

class RemoteConfigListener {
public:
    virtual ~RemoteConfigListener() = default;
    // Extra keys to request, key -> type code (1 text, 3 whole number, 4 yes/no).
    virtual std::map<std::string, int> GetExtraRemoteConfigKeys() = 0;
    // Every result, on the main thread, after the values have been applied.
    virtual void OnRemoteConfigResult(bool success, bool secondFlag,
                                      const engine::ValueMap& values) = 0;
};
