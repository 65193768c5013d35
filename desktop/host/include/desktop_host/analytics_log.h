// The analytics helpers of the desktop host: every call they receive becomes one JSON line in
// "analytics.jsonl" in the data directory: {"time", "class", "method", "args"}. Parameter maps
// (JSON text) are parsed back into objects. Keys handed to "init" are never written.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "host/local_host.h"

namespace desktop_host {

class AnalyticsLog {
public:
    explicit AnalyticsLog(std::filesystem::path dataDir);
    ~AnalyticsLog();
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    const std::filesystem::path& file() const { return file_; }

    static const std::vector<std::string>& classPaths();

private:
    struct Key {
        std::string classPath, method, signature;
    };
    void add(const std::string& classPath, const std::string& method, const std::string& signature,
             bool secretArgs = false);
    void append(const std::string& classPath, const std::string& method, const HostArgs& args);

    std::filesystem::path file_;
    std::mutex mutex_;  // calls arrive from the main thread and the ad thread
    std::vector<Key> registered_;
};

}  // namespace desktop_host
