// The sound device opened on the first sound instead of at start: opening it can take a tenth of
// a second, which the first frame of a window should not wait for (the splash preloads its
// sounds a few frames later). Falls silent when the device does not open.
#pragma once

#include <memory>
#include <mutex>

#include <string>

#include "engine/audio.h"

namespace engine::sdl {

class DeferredMixerAudioPlayer : public AudioPlayer {
public:
    int playEffect(const std::string& file, bool loop = false, float volume = 1.0f) override;
    void preloadEffect(const std::string& file) override;

private:
    AudioPlayer& player();
    std::once_flag opened_;
    std::unique_ptr<AudioPlayer> player_;
};

}  // namespace engine::sdl
