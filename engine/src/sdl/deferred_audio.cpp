/*
 * Forwards both sound calls through player(), which picks the real player on the first of them, so
 * a preload opens the device just as a play does.
 */
#include "deferred_audio.h"

#include "mixer_audio.h"

namespace engine::sdl {

AudioPlayer& DeferredMixerAudioPlayer::player() {
    // Threads that arrive together wait here for the one opening, so player_ is set before it is
    // read.
    std::call_once(opened_, [this] {
        auto mixer = std::make_unique<MixerAudioPlayer>();
        if (mixer->isOpen()) {
            player_ = std::move(mixer);
        } else {
            player_ = std::make_unique<SilentAudioPlayer>();
        }
    });
    return *player_;
}

int DeferredMixerAudioPlayer::playEffect(const std::string& file, bool loop, float volume) {
    return player().playEffect(file, loop, volume);
}

void DeferredMixerAudioPlayer::preloadEffect(const std::string& file) {
    player().preloadEffect(file);
}

}  // namespace engine::sdl
