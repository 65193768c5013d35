/*
 * Gives a test the state of a newly started program. Construction sets the writable folder, a
 * manual clock and recorders for sound and system calls, then resets the singletons; destruction
 * resets them again and detaches the engine from this object's clock and recorders.
 */
#include "fresh_process.h"

#include "ads/ad_manager.h"
#include "app/banner_border_layer.h"
#include "app/screen_resolution.h"
#include "app/screens.h"
#include "backend/pelvon_service.h"
#include "engine/files.h"
#include "facades/leader_board.h"
#include "facades/setting.h"
#include "host/local_host.h"
#include "host/pelvon_utility.h"
#include "remoteconfig/remote_config_manager.h"
#include "score/score.h"
#include "stats/stats_helper.h"
#include "tracking/tracking_manager.h"

namespace test_support {

FreshProcess::FreshProcess() : FreshProcess(engine::SystemClock().now()) {}

FreshProcess::FreshProcess(double now, long utcOffsetSeconds)
    : clock(std::make_shared<engine::ManualClock>(now, utcOffsetSeconds)) {
    engine::files().setWritableDir(dir());
    engine::setClock(clock);
    recordAgain();
    resetSingletons();
}

FreshProcess::~FreshProcess() {
    // The reset comes first, while this test's clock and recorders are still installed.
    resetSingletons();
    engine::setClock(nullptr);
    engine::setAudio(std::make_shared<engine::RecordingAudioPlayer>());
    engine::setSystem(std::make_shared<engine::RecordingSystemServices>());
}

// Puts this object's own recorders back, also after a test has installed others.
void FreshProcess::recordAgain() {
    engine::setAudio(audio);
    engine::setSystem(system);
}

void FreshProcess::resetSingletons() {
    LocalHost::clear();
    PelvonUtility::resetForTesting();
    Screens::get() = Screens{};
    // These are plain static members, which no instance reset reaches, so their starting values
    // are set by hand.
    BannerBorderLayer::lastTimeCheckInterstitial = -1.0;
    LeaderBoard::mIsSentSuccess = true;
    Score::resetInstanceForTesting();
    Setting::resetInstanceForTesting();
    StatsHelper::resetInstanceForTesting();
    ScreenResolution::resetInstanceForTesting();
    AdManager::resetInstanceForTesting();
    TrackingManager::resetInstanceForTesting();
    RemoteConfigManager::resetInstanceForTesting();
    PelvonService::resetInstanceForTesting();
}

}  // namespace test_support
