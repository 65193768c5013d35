// Answers kept between calls for the host methods whose host tells of every change. A version
// per method grows at each change; an answer is kept only when no change came while it was
// asked for, so it is never older than the host's state.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "host/host_bridge.h"

namespace {

struct Kept {
    std::string classPath;
    std::string method;
    bool reported = false;
    std::uint64_t version = 1;
    std::uint64_t seen = 0;  // the version `value` was asked at
    int value = 0;
};

struct KeptAnswers {
    std::mutex mutex;
    std::vector<Kept> kept;  // a few methods: a scan, with no key to build per call

    Kept& at(const std::string& method, const std::string& classPath) {
        for (Kept& k : kept)
            if (k.method == method && k.classPath == classPath) return k;
        kept.push_back(Kept{classPath, method});
        return kept.back();
    }
};

KeptAnswers& keptAnswers() {
    static KeptAnswers* k = new KeptAnswers;  // never destroyed: hosts may report during exit
    return *k;
}

}  // namespace

int HostBridge::keptIntCall(const std::string& method, const std::string& classPath) {
    KeptAnswers& k = keptAnswers();
    std::uint64_t version = 0;
    {
        std::lock_guard lock(k.mutex);
        Kept& entry = k.at(method, classPath);
        if (!entry.reported)
            version = 0;
        else if (entry.seen == entry.version)
            return entry.value;
        else
            version = entry.version;
    }
    const int value = jniCommonIntCall(method, classPath);
    if (version != 0) {
        std::lock_guard lock(k.mutex);
        Kept& entry = k.at(method, classPath);
        // A change while the host was asked: the next call asks again.
        if (entry.reported && entry.version == version) {
            entry.value = value;
            entry.seen = version;
        }
    }
    return value;
}

void HostBridge::reportAnswerChanges(const std::string& method, const std::string& classPath,
                                     bool on) {
    KeptAnswers& k = keptAnswers();
    std::lock_guard lock(k.mutex);
    Kept& entry = k.at(method, classPath);
    entry.reported = on;
    ++entry.version;
}

void HostBridge::answerChanged(const std::string& method, const std::string& classPath) {
    KeptAnswers& k = keptAnswers();
    std::lock_guard lock(k.mutex);
    ++k.at(method, classPath).version;
}

void HostBridge::allAnswersChanged() {
    KeptAnswers& k = keptAnswers();
    std::lock_guard lock(k.mutex);
    for (Kept& entry : k.kept) ++entry.version;
}
