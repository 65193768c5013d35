// Sound effects. The window backend plays them with SDL_mixer; without a sound device (headless
// runs, or a mixer that did not open) the silent player plays and keeps nothing. Tests that look
// at the sounds install the recording player, which remembers every call.
#pragma once

#include <atomic>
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

// Plays nothing and keeps nothing, so a long run without sound stays the same size.
class SilentAudioPlayer : public AudioPlayer {
public:
    int playEffect(const std::string& file, bool loop = false, float volume = 1.0f) override;
    void preloadEffect(const std::string&) override {}

private:
    std::atomic<int> nextId_{1};
};

// Remembers every call for as long as it lives: for tests only.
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

// The process-wide player; a SilentAudioPlayer until the backend or a test installs another.
AudioPlayer& audio();
void setAudio(std::shared_ptr<AudioPlayer> player);

}  // namespace engine
