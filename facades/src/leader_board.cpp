/*
 * Passes sign-in, score and leaderboard requests to the host's game services over the JNI bridge.
 * The sign-in state is asked of the host anew each time instead of being cached here. Whether a
 * score was handed over is kept in a flag and in the store, and a successful sign-in comes back as
 * an event on the main thread.
 */
#include "facades/leader_board.h"

#include <blockgame/build_settings.h>

#include "engine/events.h"
#include "engine/platform.h"
#include "engine/scheduler.h"
#include "engine/store.h"
#include "host/host_bridge.h"
#include "host/network.h"

namespace {

constexpr const char* kPlayServices = "sonar/systems/framework/SonarFrameworkFunctions";
constexpr const char* kSendScoreSuccess = "key_leaderboard_send_score_success";

}  // namespace

bool LeaderBoard::mIsSentSuccess = true;

void LeaderBoard::authenticate() {
    if (Network::isNetworkAvailable() && !isSignedIn()) {
        HostBridge::jniCommonVoidCall("gameServicesSignIn", kPlayServices);
    }
}

bool LeaderBoard::isSignedIn() {
    return HostBridge::jniCommonBoolCall("isSignedIn", kPlayServices);
}

void LeaderBoard::sendScore(int score) {
    // Cleared first, so a score that finds no network or no signed-in player is stored as unsent.
    // The score itself is not kept here.
    mIsSentSuccess = false;
    if (Network::isNetworkAvailable() && isSignedIn()) {
        HostBridge::jniCommonVoidCall("submitScore", kPlayServices,
                                      std::string(blockgame::settings::kLeaderboardId), score);
        mIsSentSuccess = true;
    }
    engine::store().setBool(kSendScoreSuccess, mIsSentSuccess);
    engine::store().flush();
}

int LeaderBoard::getOnlineScore() {
    // -1 means signed out, so callers must not treat it as a score.
    if (!isSignedIn()) return -1;
    return HostBridge::jniCommonIntCall("getScore", kPlayServices,
                                        std::string(blockgame::settings::kLeaderboardId));
}

void LeaderBoard::showLeaderBoard() {
    if (!Network::isNetworkAvailable()) {
        engine::system().showMessageBox("There's no internet available, please check again later!",
                                        "Alert!");
        return;
    }
    if (isSignedIn()) {
        HostBridge::jniCommonVoidCall("showLeaderboard", kPlayServices,
                                      std::string(blockgame::settings::kLeaderboardId));
        return;
    }
    // The player presses the button again once signed in.
    HostBridge::jniCommonVoidCall("gameServicesSignIn", kPlayServices);
}

void onSignInCallback(bool success) {
    if (!success) return;
    // The event is queued for the main thread, where its listeners then run; a failed sign-in
    // sends none.
    engine::mainScheduler().performInMainThread(
        [] { engine::eventDispatcher().dispatchCustomEvent(kEventPlayServicesSignInSuccess); });
}
