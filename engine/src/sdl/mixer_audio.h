// Sound effects through SDL_mixer: one chunk per file, loaded on preload or first play. An
// effect started again within a few milliseconds (the same frame) is played once.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <string>

#include "engine/audio.h"

namespace engine::sdl {

class MixerAudioPlayer : public AudioPlayer {
public:
    MixerAudioPlayer();
    ~MixerAudioPlayer() override;
    bool isOpen() const { return open_; }
    int playEffect(const std::string& file, bool loop = false, float volume = 1.0f) override;
    void preloadEffect(const std::string& file) override;

private:
    Mix_Chunk* chunk(const std::string& file);
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    static constexpr Uint64 kSameStartMs = 10;
    struct Start {
        Uint64 ticks = 0;
        int channel = -1;
    };
    std::map<const Mix_Chunk*, Start> lastStarts_;
};

}  // namespace engine::sdl
