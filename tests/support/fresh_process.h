// A fresh process state for one test, as the game would find it on a first start: a scratch
// folder as the writable directory with the store in it, a manual wall clock, sounds, message
// boxes and links recorded, the local host empty, PelvonUtility's statics and installed
// services back at their start values (and those of the banner strip and the leaderboard),
// the screen registrations empty, and every singleton
// (Score, Setting, StatsHelper, ScreenResolution, AdManager, TrackingManager,
// RemoteConfigManager, PelvonService) made anew. The same again when it goes, so nothing of one
// test reaches the next one in the same process.
//
// Every fixture starts from one of these (a member declared before anything that uses the
// store, the clock or the host) instead of resetting its own part of the process.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/platform.h"
#include "scratch_store.h"

namespace test_support {

class FreshProcess {
public:
    // The manual clock starts at `now` (seconds since the epoch; default: the real time now, so
    // dates look like today's) in a zone `utcOffsetSeconds` east of UTC.
    FreshProcess();
    explicit FreshProcess(double now, long utcOffsetSeconds = 0);
    ~FreshProcess();
    FreshProcess(const FreshProcess&) = delete;
    FreshProcess& operator=(const FreshProcess&) = delete;

    // What the next process would see of the store: it is read back from its file.
    void restart() { store.reopen(); }
    // Puts the recording players back in place; starting a backend installs its own.
    void recordAgain();
    // Makes every singleton anew and empties what the process keeps between screens.
    static void resetSingletons();

    const std::filesystem::path& dir() const { return store.dir().path(); }

    ScratchStore store;
    std::shared_ptr<engine::ManualClock> clock;
    std::shared_ptr<engine::RecordingAudioPlayer> audio =
        std::make_shared<engine::RecordingAudioPlayer>();
    std::shared_ptr<engine::RecordingSystemServices> system =
        std::make_shared<engine::RecordingSystemServices>();
};

}  // namespace test_support
