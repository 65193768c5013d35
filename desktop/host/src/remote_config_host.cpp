/*
 * Answers remote configuration requests from a local file. request() starts a thread that reads
 * the file through readAnswer() and reports success or failure to the native side, so the caller
 * is never held up by the disk. The threads are kept in answers_ until waitForAnswers() joins
 * them, which the destructor does after unregistering the methods. mutex_ guards the thread list
 * and the last request map.
 */
#include "desktop_host/remote_config_host.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "engine/log.h"
#include "host/local_host.h"
#include "remoteconfig/firebase_remote_config.h"

namespace desktop_host {

namespace {
constexpr const char* kClass = FirebaseRemoteConfig::kClassPath;

// A real answer is a few hundred bytes; a bigger file is a mistake and would only cost memory
// and time on every fetch.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// The whole file, NUL bytes included; nothing when there is no file or it cannot be taken (said
// in the log, naming the file).
std::optional<std::string> readAnswer(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    // A missing file is the ordinary case and gets no log line. It is tested before `error`, which
    // may be set for a missing file as well.
    if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
    auto cannotRead = [&file](const char* why) {
        engine::logf("remote configuration: %s cannot be read (%s); the defaults stay",
                     file.c_str(), why);
        return std::nullopt;
    };
    if (error) return cannotRead(error.message().c_str());
    // status() follows symbolic links, so a link to a regular file passes. A named pipe must not
    // get further, as opening one could block the thread.
    if (status.type() != std::filesystem::file_type::regular)
        return cannotRead("not a regular file");
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"),
                                                       &std::fclose);
    if (!in) return cannotRead(std::strerror(errno));
    std::string text;
    char buffer[64 * 1024];
    // The size is checked after each block, so at most one buffer beyond the limit is held in
    // memory. A file of exactly 1048576 bytes is still accepted.
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, in.get())) {
        text.append(buffer, n);
        if (text.size() > kMaxFileBytes) {
            engine::logf(
                "remote configuration: %s is larger than 1 MiB, not read; the defaults stay",
                file.c_str());
            return std::nullopt;
        }
    }
    // fread returns 0 both at the end and on an error; only ferror tells a complete file from a
    // broken read.
    if (std::ferror(in.get())) return cannotRead(std::strerror(errno));
    return text;
}

}  // namespace

RemoteConfigHost::RemoteConfigHost(std::filesystem::path dataDir)
    : file_(dataDir / "remote_config.json") {
    LocalHost::registerMethod(kClass, "init", "()V", [](const HostArgs&) { return HostResult{}; });
    LocalHost::registerMethod(kClass, "setRemoteDataMap", "(Ljava/lang/String;)V",
                              [this](const HostArgs& args) {
                                  std::lock_guard lock(mutex_);
                                  // A call without a string argument leaves the previous request
                                  // map in place.
                                  if (!args.empty()) {
                                      if (auto* text = std::get_if<std::string>(&args[0])) {
                                          lastRequest_ = *text;
                                      }
                                  }
                                  return HostResult{};
                              });
    LocalHost::registerMethod(
        kClass, "requestFirebaseRemote", "(Z)V", [this](const HostArgs& args) {
            // A missing argument, or one that is not a bool, counts as false.
            const bool* flag = args.empty() ? nullptr : std::get_if<bool>(&args[0]);
            request(flag && *flag);
            return HostResult{};
        });
}

RemoteConfigHost::~RemoteConfigHost() {
    LocalHost::unregisterMethod(kClass, "init", "()V");
    LocalHost::unregisterMethod(kClass, "setRemoteDataMap", "(Ljava/lang/String;)V");
    LocalHost::unregisterMethod(kClass, "requestFirebaseRemote", "(Z)V");
    // Comes after the unregistering, so no further request adds a thread behind the wait. The
    // joins are required: destroying a std::thread that is still joinable ends the program.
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
        // The list is taken out under the lock and joined outside it, because an answer's receiver
        // may call setRemoteDataMap or ask for another request, and both need the mutex. Threads
        // added after the swap are left for the next call. An answer thread must not call this
        // itself, as it could end up joining itself.
        answers.swap(answers_);
    }
    for (std::thread& t : answers) t.join();
}

void RemoteConfigHost::request(bool flag) {
    // Captures a copy of the path and the flag, not `this`, so the reading needs no lock.
    std::thread answer([file = file_, flag] {
        // An empty file is a success with empty text; only a missing, unreadable or oversized one
        // is a failure. The view points into `text` and is valid only during the call.
        if (std::optional<std::string> text = readAnswer(file)) {
            remoteconfig::onReceiveRemoteDataSuccess(flag, std::string_view(*text));
        } else {
            remoteconfig::onReceiveRemoteDataFailed();
        }
    });
    std::lock_guard lock(mutex_);
    answers_.push_back(std::move(answer));
}

}  // namespace desktop_host
