// Sound effects. The window backend plays them with SDL_mixer; headless runs and tests use the
// recording player, which plays nothing and remembers every call.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    // Plays a sound file (a resource name) once or looping; returns an id, or -1 on failure.
    virtual int playEffect(const std::string& file, bool loop = false, float volume = 1.0f) = 0;
    virtual void preloadEffect(const std::string& file) = 0;
};

class RecordingAudioPlayer : public AudioPlayer {
public:
    struct Call {
        std::string what;  // "play" or "preload"
        std::string file;
        bool loop = false;
        float volume = 1.0f;
    };
    int playEffect(const std::string& file, bool loop = false, float volume = 1.0f) override;
    void preloadEffect(const std::string& file) override;

    std::vector<Call> calls() const;
    std::vector<std::string> played() const;  // files of the "play" calls, in order
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    int nextId_ = 1;
};

// The process-wide player; a RecordingAudioPlayer until the backend installs its own.
AudioPlayer& audio();
void setAudio(std::shared_ptr<AudioPlayer> player);

}  // namespace engine
