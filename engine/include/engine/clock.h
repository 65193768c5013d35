// Wall-clock time and local calendar time behind one interface that tests can replace.
// Frame time is not here: the scheduler gets it from the director, one step per frame.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>

namespace engine {

// Whole seconds since 1970-01-01 00:00 UTC. 64 bits on every target: a 32-bit ARM phone's time_t
// runs out in January 2038.
using Seconds = std::int64_t;

// Calendar fields of a moment in UTC and back, over the whole 64-bit range with no time_t on the
// way. fromUtcFields normalises fields out of range (day 0, hour 25) like timegm.
std::tm utcFields(Seconds t);
Seconds fromUtcFields(const std::tm& fields);

class WallClock {
public:
    virtual ~WallClock() = default;
    // Seconds since 1970-01-01 00:00 UTC, with fractions.
    virtual double now() const = 0;
    // Breaks a moment down into local calendar time (the user's time zone).
    virtual std::tm toLocal(Seconds t) const = 0;
    // Inverse of toLocal: local calendar fields to a moment; tm_isdst is taken as "unknown".
    virtual Seconds fromLocal(std::tm local) const = 0;

    Seconds nowSeconds() const { return static_cast<Seconds>(now()); }
    std::tm localNow() const { return toLocal(nowSeconds()); }
};

// The real clock: the system clock and the process's time zone (TZ), with 64-bit time even
// where the C library's default time_t has 32 bits.
class SystemClock : public WallClock {
public:
    double now() const override;
    std::tm toLocal(Seconds t) const override;
    Seconds fromLocal(std::tm local) const override;
};

// A clock for tests and replays: time stands still until set or advanced, and local time is
// UTC shifted by a fixed offset, so results do not depend on the machine's time zone.
class ManualClock : public WallClock {
public:
    explicit ManualClock(double now = 0, long utcOffsetSeconds = 0)
        : now_(now), offset_(utcOffsetSeconds) {}
    void set(double now) { now_ = now; }
    void advance(double seconds) { now_ += seconds; }
    void setUtcOffset(long seconds) { offset_ = seconds; }

    double now() const override { return now_; }
    std::tm toLocal(Seconds t) const override;
    Seconds fromLocal(std::tm local) const override;

    // Convenience for tests: the moment of a local date and time.
    Seconds localMoment(int year, int month, int day, int hour = 0, int minute = 0,
                        int second = 0) const;

private:
    double now_;
    long offset_;
};

// The process-wide clock; SystemClock until replaced. Safe to read from any thread; replace
// it only while no other thread runs (start-up, test set-up).
WallClock& clock();
void setClock(std::shared_ptr<WallClock> clock);

}  // namespace engine
