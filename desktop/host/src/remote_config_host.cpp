#include "desktop_host/remote_config_host.h"

#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "host/local_host.h"
#include "remoteconfig/firebase_remote_config.h"

namespace desktop_host {

namespace {
constexpr const char* kClass = FirebaseRemoteConfig::kClassPath;
}

RemoteConfigHost::RemoteConfigHost(std::filesystem::path dataDir)
    : file_(dataDir / "remote_config.json") {
    LocalHost::registerMethod(kClass, "init", "()V", [](const HostArgs&) { return HostResult{}; });
    LocalHost::registerMethod(kClass, "setRemoteDataMap", "(Ljava/lang/String;)V",
                              [this](const HostArgs& args) {
                                  std::lock_guard lock(mutex_);
                                  if (!args.empty()) {
                                      if (auto* text = std::get_if<std::string>(&args[0])) {
                                          lastRequest_ = *text;
                                      }
                                  }
                                  return HostResult{};
                              });
    LocalHost::registerMethod(
        kClass, "requestFirebaseRemote", "(Z)V", [this](const HostArgs& args) {
            const bool* flag = args.empty() ? nullptr : std::get_if<bool>(&args[0]);
            request(flag && *flag);
            return HostResult{};
        });
}

RemoteConfigHost::~RemoteConfigHost() {
    LocalHost::unregisterMethod(kClass, "init", "()V");
    LocalHost::unregisterMethod(kClass, "setRemoteDataMap", "(Ljava/lang/String;)V");
    LocalHost::unregisterMethod(kClass, "requestFirebaseRemote", "(Z)V");
    waitForAnswers();
}

std::string RemoteConfigHost::lastRequest() const {
    std::lock_guard lock(mutex_);
    return lastRequest_;
}

void RemoteConfigHost::waitForAnswers() {
    std::vector<std::thread> answers;
    {
        std::lock_guard lock(mutex_);
        answers.swap(answers_);
    }
    for (std::thread& t : answers) t.join();
}

void RemoteConfigHost::request(bool flag) {
    std::thread answer([file = file_, flag] {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            remoteconfig::onReceiveRemoteDataFailed();
            return;
        }
        std::ostringstream text;
        text << in.rdbuf();
        remoteconfig::onReceiveRemoteDataSuccess(flag, text.str().c_str());
    });
    std::lock_guard lock(mutex_);
    answers_.push_back(std::move(answer));
}

}  // namespace desktop_host
