// Wall clocks. The process-wide one is read from any thread, so it is held by an atomic pointer;
// replaced clocks are kept alive until exit because a reader may still hold the old one.

// glibc's time_t has 32 bits on 32-bit ARM unless asked for 64; this file hands no time_t to
// another library, so asking here is safe. (Before any header: they read it.)
#if !defined(__ANDROID__)
#ifndef _FILE_OFFSET_BITS
#define _FILE_OFFSET_BITS 64
#endif
#ifndef _TIME_BITS
#define _TIME_BITS 64
#endif
#endif

#include "engine/clock.h"

#if defined(__ANDROID__) && !defined(__LP64__)
#include <time64.h>  // bionic keeps a 32-bit time_t there; these take 64-bit time
#endif

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

namespace engine {

double SystemClock::now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

namespace {

constexpr Seconds kDay = 86400;

constexpr Seconds floorDiv(Seconds a, Seconds b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12), and back: the usual
// era-of-400-years arithmetic, exact over the whole range.
constexpr Seconds daysFromCivil(Seconds year, int month, int day) {
    year -= month <= 2;
    const Seconds era = floorDiv(year, 400);
    const Seconds yoe = year - era * 400;
    const Seconds doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const Seconds doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

}  // namespace

std::tm utcFields(Seconds t) {
    const Seconds days = floorDiv(t, kDay);
    const Seconds secs = t - days * kDay;
    const Seconds z = days + 719468;
    const Seconds era = floorDiv(z, 146097);
    const Seconds doe = z - era * 146097;
    const Seconds yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const Seconds doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const Seconds mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const Seconds year = yoe + era * 400 + (month <= 2);

    std::tm out{};
    out.tm_year = static_cast<int>(year - 1900);
    out.tm_mon = month - 1;
    out.tm_mday = day;
    out.tm_hour = static_cast<int>(secs / 3600);
    out.tm_min = static_cast<int>(secs / 60 % 60);
    out.tm_sec = static_cast<int>(secs % 60);
    const Seconds weekday = days + 4;  // 1970-01-01 was a Thursday
    out.tm_wday = static_cast<int>(weekday - floorDiv(weekday, 7) * 7);
    out.tm_yday = static_cast<int>(days - daysFromCivil(year, 1, 1));
    return out;
}

Seconds fromUtcFields(const std::tm& f) {
    const Seconds months = Seconds{f.tm_year} * 12 + f.tm_mon;
    const Seconds year = floorDiv(months, 12) + 1900;
    const int month = static_cast<int>(months - floorDiv(months, 12) * 12) + 1;
    const Seconds days = daysFromCivil(year, month, 1) + f.tm_mday - 1;
    return days * kDay + Seconds{f.tm_hour} * 3600 + Seconds{f.tm_min} * 60 + f.tm_sec;
}

std::tm SystemClock::toLocal(Seconds t) const {
    std::tm out{};
#if defined(__ANDROID__) && !defined(__LP64__)
    const time64_t wide = t;
    localtime64_r(&wide, &out);
#else
    static_assert(sizeof(std::time_t) >= sizeof(Seconds), "64-bit time_t expected here");
    const std::time_t wide = static_cast<std::time_t>(t);
    localtime_r(&wide, &out);
#endif
    return out;
}

Seconds SystemClock::fromLocal(std::tm local) const {
    local.tm_isdst = -1;
#if defined(__ANDROID__) && !defined(__LP64__)
    return mktime64(&local);
#else
    return std::mktime(&local);
#endif
}

std::tm ManualClock::toLocal(Seconds t) const {
    return utcFields(t + offset_);
}

Seconds ManualClock::fromLocal(std::tm local) const {
    return fromUtcFields(local) - offset_;
}

Seconds ManualClock::localMoment(int year, int month, int day, int hour, int minute,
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
