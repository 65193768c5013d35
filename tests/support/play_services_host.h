// Stand-ins on the local host for the host's network check and its game-services plug-in.
#pragma once

#include <atomic>
#include <variant>
#include <vector>

#include "host/local_host.h"

namespace test_support {

inline constexpr const char* kNetworkClass = "com/pelvon/utility/Network";
inline constexpr const char* kPlayServicesClass = "sonar/systems/framework/SonarFrameworkFunctions";

// The host's network check and game-services plug-in, answering from these fields. Only
// "submitScore", "showLeaderboard" and "gameServicesSignIn" change nothing; their calls are in
// LocalHost::calls().
struct PlayServicesHost {
    PlayServicesHost() {
        LocalHost::registerMethod(kNetworkClass, "isInternetConnectionEnableJNI", "()Z",
                                  [this](const HostArgs&) -> HostResult { return online.load(); });
        LocalHost::registerMethod(
            kPlayServicesClass, "isSignedIn", "()Z",
            [this](const HostArgs&) -> HostResult { return signedIn.load(); });
        LocalHost::registerMethod(
            kPlayServicesClass, "getScore", "(Ljava/lang/String;)I",
            [this](const HostArgs&) -> HostResult { return onlineScore.load(); });
        LocalHost::registerRecorder(kPlayServicesClass, "submitScore", "(Ljava/lang/String;I)V");
        LocalHost::registerRecorder(kPlayServicesClass, "showLeaderboard", "(Ljava/lang/String;)V");
        LocalHost::registerRecorder(kPlayServicesClass, "gameServicesSignIn", "()V");
    }

    // Scores handed to "submitScore", in order (the leaderboard id is checked by the caller).
    static std::vector<int> submitted() {
        std::vector<int> scores;
        for (const auto& call : LocalHost::calls(kPlayServicesClass, "submitScore")) {
            scores.push_back(std::get<int>(call.args.at(1)));
        }
        return scores;
    }

    std::atomic<bool> online{true};
    std::atomic<bool> signedIn{false};
    std::atomic<int> onlineScore{0};
};

}  // namespace test_support
