// Wall clocks. The process-wide one is read from any thread, so it is held by an atomic pointer;
// replaced clocks are kept alive until exit because a reader may still hold the old one.
#include "engine/clock.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

namespace engine {

double SystemClock::now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::tm SystemClock::toLocal(std::time_t t) const {
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

std::time_t SystemClock::fromLocal(std::tm local) const {
    local.tm_isdst = -1;
    return std::mktime(&local);
}

std::tm ManualClock::toLocal(std::time_t t) const {
    std::time_t shifted = t + static_cast<std::time_t>(offset_);
    std::tm out{};
    gmtime_r(&shifted, &out);
    return out;
}

std::time_t ManualClock::fromLocal(std::tm local) const {
    local.tm_isdst = 0;
    return timegm(&local) - static_cast<std::time_t>(offset_);
}

std::time_t ManualClock::localMoment(int year, int month, int day, int hour, int minute,
                                     int second) const {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return fromLocal(t);
}

namespace {

struct ClockHolder {
    std::mutex mutex;
    std::vector<std::shared_ptr<WallClock>> kept;
    std::atomic<WallClock*> current{nullptr};

    ClockHolder() {
        kept.push_back(std::make_shared<SystemClock>());
        current.store(kept.back().get());
    }
};

ClockHolder& holder() {
    static ClockHolder* h = new ClockHolder;  // never destroyed: read during exit
    return *h;
}

}  // namespace

WallClock& clock() {
    return *holder().current.load(std::memory_order_acquire);
}

void setClock(std::shared_ptr<WallClock> c) {
    ClockHolder& h = holder();
    std::lock_guard lock(h.mutex);
    if (!c) c = std::make_shared<SystemClock>();
    h.kept.push_back(c);
    h.current.store(c.get(), std::memory_order_release);
    // Keep only the first system clock and the newest: tests swap clocks often.
    while (h.kept.size() > 2) h.kept.erase(h.kept.begin() + 1);
}

}  // namespace engine
