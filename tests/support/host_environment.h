// The process-wide services as a test sees them: a new store file, an empty local host, and
// audio and system services that remember what they were asked.
#pragma once

#include <memory>

#include "engine/audio.h"
#include "engine/platform.h"
#include "host/local_host.h"
#include "scratch_store.h"

namespace test_support {

struct HostEnvironment {
    HostEnvironment() {
        LocalHost::clear();
        engine::setAudio(audio);
        engine::setSystem(system);
    }
    ~HostEnvironment() { LocalHost::clear(); }
    HostEnvironment(const HostEnvironment&) = delete;
    HostEnvironment& operator=(const HostEnvironment&) = delete;

    // What the next process would see: the store read back from its file.
    void restart() { store.reopen(); }

    ScratchStore store;
    std::shared_ptr<engine::RecordingAudioPlayer> audio =
        std::make_shared<engine::RecordingAudioPlayer>();
    std::shared_ptr<engine::RecordingSystemServices> system =
        std::make_shared<engine::RecordingSystemServices>();
};

}  // namespace test_support
