/*
 * Answers host calls from one process-wide table of C++ functions, keyed by class path, method
 * name and signature, and logs the calls that found an entry. Changes to the table are made under
 * the registry's mutex, and HostBridge is told afterwards that its kept answers are out of date.
 * platform() hands out this same registry, so methods registered later are visible through a
 * pointer taken earlier.
 */
#include "host/local_host.h"

#include "host/host_bridge.h"

#include <deque>
#include <map>
#include <mutex>
#include <tuple>

namespace {

using Key = std::tuple<std::string, std::string, std::string>;
constexpr std::size_t kCallLogLimit = 10000;

class Registry : public HostPlatform {
public:
    // No entry gives nullopt and leaves no trace in the log. An entry holding an empty function is
    // logged and gives a default HostResult.
    std::optional<HostResult> callStatic(const std::string& classPath, const std::string& method,
                                         const std::string& signature,
                                         const HostArgs& args) override {
        LocalHost::Method function;
        {
            std::lock_guard lock(mutex_);
            auto it = methods_.find(Key{classPath, method, signature});
            if (it == methods_.end()) return std::nullopt;
            // Copied, so the entry may be replaced or erased by another thread while the function
            // runs.
            function = it->second;
            // Logged before the function runs, so calls it makes itself come later in the log.
            log_.push_back({classPath, method, signature, args});
            // The desktop program calls the host for as long as it runs; keep the recent past.
            if (log_.size() > kCallLogLimit) log_.pop_front();
        }
        // Outside the lock: a host method may call back into the bridge.
        return function ? function(args) : HostResult{};
    }

    std::mutex mutex_;
    std::map<Key, LocalHost::Method> methods_;
    std::deque<LocalHost::Call> log_;
};

// Never destroyed: host threads may still call while the process exits.
const std::shared_ptr<Registry>& registryPointer() {
    static auto* instance = new std::shared_ptr<Registry>(std::make_shared<Registry>());
    return *instance;
}

Registry& registry() {
    return *registryPointer();
}

}  // namespace

void LocalHost::registerMethod(const std::string& classPath, const std::string& method,
                               const std::string& signature, Method function) {
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex_);
        // A second registration under the same key replaces the first.
        r.methods_[Key{classPath, method, signature}] = std::move(function);
    }
    HostBridge::allAnswersChanged();  // after the change: an answer asked meanwhile is not kept
}

void LocalHost::registerRecorder(const std::string& classPath, const std::string& method,
                                 const std::string& signature, HostResult result) {
    // The function ignores its arguments; they can be read back from the log through calls().
    registerMethod(classPath, method, signature, [result](const HostArgs&) { return result; });
}

void LocalHost::unregisterMethod(const std::string& classPath, const std::string& method,
                                 const std::string& signature) {
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex_);
        r.methods_.erase(Key{classPath, method, signature});
    }
    // Must follow the erase: if the versions grew first, an answer from the old function could
    // still be kept as current.
    HostBridge::allAnswersChanged();
}

// The signature must match exactly, so an overload with other parameters does not count.
bool LocalHost::hasMethod(const std::string& classPath, const std::string& method,
                          const std::string& signature) {
    auto& r = registry();
    std::lock_guard lock(r.mutex_);
    return r.methods_.count(Key{classPath, method, signature}) != 0;
}

void LocalHost::clear() {
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex_);
        r.methods_.clear();
        r.log_.clear();
    }
    HostBridge::allAnswersChanged();
}

// A snapshot, oldest call first, holding at most kCallLogLimit entries.
std::vector<LocalHost::Call> LocalHost::calls() {
    auto& r = registry();
    std::lock_guard lock(r.mutex_);
    return std::vector<Call>(r.log_.begin(), r.log_.end());
}

std::vector<LocalHost::Call> LocalHost::calls(const std::string& classPath) {
    std::vector<Call> result;
    // Moves out of the snapshot, not out of the registry's log.
    for (auto& call : calls()) {
        if (call.classPath == classPath) result.push_back(std::move(call));
    }
    return result;
}

std::vector<LocalHost::Call> LocalHost::calls(const std::string& classPath,
                                              const std::string& method) {
    std::vector<Call> result;
    for (auto& call : calls(classPath)) {
        if (call.method == method) result.push_back(std::move(call));
    }
    return result;
}

// Registered methods stay, and so do kept answers, which do not depend on the log.
void LocalHost::clearCalls() {
    auto& r = registry();
    std::lock_guard lock(r.mutex_);
    r.log_.clear();
}

std::shared_ptr<HostPlatform> LocalHost::platform() {
    return registryPointer();
}
