// Shared by the host, storage and facade suites: a fresh store in a scratch folder per test, a
// clean local host, recording audio and system services, and a stand-in for the host's
// network and game-services classes.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/store.h"
#include "host/local_host.h"

namespace host_test {

inline constexpr const char* kNetworkClass = "com/pelvon/utility/Network";
inline constexpr const char* kPlayServicesClass = "sonar/systems/framework/SonarFrameworkFunctions";

class ScratchDir {
public:
    ScratchDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("hostscore_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The process-wide services as a test sees them: a new store file, an empty host, and audio and
// system services that remember what they were asked.
struct Environment {
    Environment() {
        engine::openStore(storeFile);
        LocalHost::clear();
        engine::setAudio(audio);
        engine::setSystem(system);
    }
    ~Environment() { LocalHost::clear(); }

    // What the next process would see: the store read back from its file.
    void restart() { engine::openStore(storeFile); }

    ScratchDir dir;
    std::filesystem::path storeFile = dir / "store.dat";
    std::shared_ptr<engine::RecordingAudioPlayer> audio =
        std::make_shared<engine::RecordingAudioPlayer>();
    std::shared_ptr<engine::RecordingSystemServices> system =
        std::make_shared<engine::RecordingSystemServices>();
};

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

}  // namespace host_test
