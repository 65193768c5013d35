/*
 * Audio players that make no sound, one of which records its calls under a mutex, and the
 * process-wide player that audio() hands out and setAudio() replaces.
 */
#include "engine/audio.h"

namespace engine {

int SilentAudioPlayer::playEffect(const std::string&, bool, float) {
    return nextId_++;
}

int RecordingAudioPlayer::playEffect(const std::string& file, bool loop, float volume) {
    std::lock_guard lock(mutex_);
    calls_.push_back({"play", file, loop, volume});
    // Numbered under the same lock as the record, so ids follow the recorded order.
    return nextId_++;
}

void RecordingAudioPlayer::preloadEffect(const std::string& file) {
    std::lock_guard lock(mutex_);
    calls_.push_back({"preload", file, false, 1.0f});
}

std::vector<RecordingAudioPlayer::Call> RecordingAudioPlayer::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> RecordingAudioPlayer::played() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const Call& c : calls_)
        if (c.what == "play") out.push_back(c.file);
    return out;
}

void RecordingAudioPlayer::clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

namespace {

std::shared_ptr<AudioPlayer>& currentAudio() {
    static std::shared_ptr<AudioPlayer> player = std::make_shared<SilentAudioPlayer>();
    return player;
}

}  // namespace

// The reference owns nothing: setAudio() may destroy the player behind it, so don't keep it.
AudioPlayer& audio() {
    return *currentAudio();
}

// Null brings back a silent player, so audio() can dereference without a check.
void setAudio(std::shared_ptr<AudioPlayer> player) {
    currentAudio() = player ? std::move(player) : std::make_shared<SilentAudioPlayer>();
}

}  // namespace engine
