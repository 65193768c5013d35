// The desktop host's remote configuration: each request is answered on a thread of its own with
// the contents of "remote_config.json" in the data directory, or as a failure without that file.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace desktop_host {

class RemoteConfigHost {
public:
    explicit RemoteConfigHost(std::filesystem::path dataDir);
    ~RemoteConfigHost();  // waits for an answer still on its way
    RemoteConfigHost(const RemoteConfigHost&) = delete;
    RemoteConfigHost& operator=(const RemoteConfigHost&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // The last request map, as the native side sent it (JSON text).
    std::string lastRequest() const;
    // Waits until every answer sent so far has been handed over.
    void waitForAnswers();

private:
    void request(bool flag);

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::string lastRequest_;
    std::vector<std::thread> answers_;
};

}  // namespace desktop_host
