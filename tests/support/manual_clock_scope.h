// A manual wall clock in place of the process's clock while it lives; the system clock after.
#pragma once

#include <memory>

#include "engine/clock.h"

namespace test_support {

class ManualClockScope {
public:
    explicit ManualClockScope(double now = 0, long utcOffsetSeconds = 0)
        : clock_(std::make_shared<engine::ManualClock>(now, utcOffsetSeconds)) {
        engine::setClock(clock_);
    }
    ~ManualClockScope() { engine::setClock(nullptr); }
    ManualClockScope(const ManualClockScope&) = delete;
    ManualClockScope& operator=(const ManualClockScope&) = delete;

    engine::ManualClock* operator->() const { return clock_.get(); }
    engine::ManualClock& operator*() const { return *clock_; }

private:
    std::shared_ptr<engine::ManualClock> clock_;
};

}  // namespace test_support
