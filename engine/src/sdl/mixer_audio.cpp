#include "mixer_audio.h"

#include <algorithm>
#include <cmath>

#include "engine/files.h"
#include "engine/log.h"
#include "resource_rw.h"

namespace engine::sdl {

MixerAudioPlayer::MixerAudioPlayer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logf("engine: audio init failed: %s", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logf("engine: audio device cannot be opened: %s", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(16);
    open_ = true;
}

MixerAudioPlayer::~MixerAudioPlayer() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [f, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioPlayer::chunk(const std::string& file) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    std::string path = files().fullPathFor(file);
    SDL_RWops* rw = path.empty() ? nullptr : sdl::openResource(path, "sound");
    Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!c) logf("engine: sound \"%s\" cannot be loaded", file.c_str());
    chunks_[file] = c;  // a missing sound is looked for once only
    return c;
}

void MixerAudioPlayer::preloadEffect(const std::string& file) {
    if (open_) chunk(file);
}

int MixerAudioPlayer::playEffect(const std::string& file, bool loop, float volume) {
    if (!open_) return -1;
    Mix_Chunk* c = chunk(file);
    if (!c) return -1;
    int v = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    // The same effect asked for again within one frame (a clear scores many cells at once)
    // would start in step with the first and only add up towards clipping: play it once.
    const Uint64 now = SDL_GetTicks64();
    if (!loop) {
        auto last = lastStarts_.find(c);
        if (last != lastStarts_.end() && now - last->second.ticks < kSameStartMs &&
            Mix_Playing(last->second.channel) && Mix_GetChunk(last->second.channel) == c)
            return last->second.channel;
    }
    Mix_VolumeChunk(c, v);
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel >= 0 && !loop) lastStarts_[c] = Start{now, channel};
    return channel;
}

}  // namespace engine::sdl
