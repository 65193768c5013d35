// Wall-clock time and local calendar time behind one interface that tests can replace.
// Frame time is not here: the scheduler gets it from the director, one step per frame.
#pragma once

#include <ctime>
#include <memory>

namespace engine {

class WallClock {
public:
    virtual ~WallClock() = default;
    // Seconds since 1970-01-01 00:00 UTC, with fractions.
    virtual double now() const = 0;
    // Breaks a moment down into local calendar time (the user's time zone).
    virtual std::tm toLocal(std::time_t t) const = 0;
    // Inverse of toLocal: local calendar fields to a moment; tm_isdst is taken as "unknown".
    virtual std::time_t fromLocal(std::tm local) const = 0;

    std::time_t nowSeconds() const { return static_cast<std::time_t>(now()); }
    std::tm localNow() const { return toLocal(nowSeconds()); }
};

// The real clock: time() and the process's time zone (TZ).
class SystemClock : public WallClock {
public:
    double now() const override;
    std::tm toLocal(std::time_t t) const override;
    std::time_t fromLocal(std::tm local) const override;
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
    std::tm toLocal(std::time_t t) const override;
    std::time_t fromLocal(std::tm local) const override;

    // Convenience for tests: the moment of a local date and time.
    std::time_t localMoment(int year, int month, int day, int hour = 0, int minute = 0,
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
