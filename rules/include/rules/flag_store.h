// The part of the persistent key-value store the rules write: the game-over flags. The game
// binds it to the engine's store; a test keeps it in memory. Main thread only.
#pragma once

#include <string>

class FlagStore {
public:
    virtual ~FlagStore() = default;
    virtual void setBool(const std::string& key, bool value) = 0;
    // Makes every value set so far survive the process.
    virtual void flush() = 0;
};
