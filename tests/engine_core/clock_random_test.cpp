#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/clock.h"
#include "engine/random.h"

namespace {

TEST(ManualClock, LocalTimeUsesTheFixedOffset) {
    // 2024-03-10 23:30:00 UTC; at UTC+2 it is already 11 March.
    engine::ManualClock c(1710113400.0, 2 * 3600);
    std::tm local = c.localNow();
    EXPECT_EQ(local.tm_year, 124);
    EXPECT_EQ(local.tm_mon, 2);
    EXPECT_EQ(local.tm_mday, 11);
    EXPECT_EQ(local.tm_hour, 1);
    EXPECT_EQ(local.tm_min, 30);
    EXPECT_EQ(c.fromLocal(local), 1710113400);
    EXPECT_EQ(c.localMoment(2024, 3, 11, 1, 30), 1710113400);

    c.setUtcOffset(-5 * 3600);
    EXPECT_EQ(c.localNow().tm_mday, 10);
    EXPECT_EQ(c.localNow().tm_hour, 18);
    c.advance(0.75);
    EXPECT_DOUBLE_EQ(c.now(), 1710113400.75);
}

// 32-bit ARM's time_t ends at 2^31 - 1 seconds (January 2038): moments after it must keep their
// calendar fields and survive the round trip on every target.
TEST(WallClockCalendar, HoldsDatesOnBothSidesOf2038) {
    struct Case {
        engine::Seconds t;
        int year, month, day, hour, minute, second, weekday, yearDay;
    };
    const Case cases[] = {
        {0, 1970, 1, 1, 0, 0, 0, 4, 0},
        {-1, 1969, 12, 31, 23, 59, 59, 3, 364},
        {951782400, 2000, 2, 29, 0, 0, 0, 2, 59},
        {2147483647, 2038, 1, 19, 3, 14, 7, 2, 18},
        {2147483648, 2038, 1, 19, 3, 14, 8, 2, 18},
        {4102444800, 2100, 1, 1, 0, 0, 0, 5, 0},
        {4107542399, 2100, 2, 28, 23, 59, 59, 0, 58},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const std::tm f = engine::utcFields(c.t);
        EXPECT_EQ(f.tm_year + 1900, c.year);
        EXPECT_EQ(f.tm_mon + 1, c.month);
        EXPECT_EQ(f.tm_mday, c.day);
        EXPECT_EQ(f.tm_hour, c.hour);
        EXPECT_EQ(f.tm_min, c.minute);
        EXPECT_EQ(f.tm_sec, c.second);
        EXPECT_EQ(f.tm_wday, c.weekday);
        EXPECT_EQ(f.tm_yday, c.yearDay);
        EXPECT_EQ(engine::fromUtcFields(f), c.t);
    }
    // Fields out of range carry over as timegm does: 2038-01-19 "day 32 of December 2037".
    std::tm carried{};
    carried.tm_year = 137;
    carried.tm_mon = 11;
    carried.tm_mday = 32 + 18;
    carried.tm_hour = 3;
    carried.tm_min = 14;
    carried.tm_sec = 8;
    EXPECT_EQ(engine::fromUtcFields(carried), 2147483648);

    engine::ManualClock manual(4102444800.5, 3600);
    EXPECT_EQ(manual.nowSeconds(), 4102444800);
    EXPECT_EQ(manual.localNow().tm_hour, 1);
    EXPECT_EQ(manual.localMoment(2100, 1, 1, 1), 4102444800);

    // The system clock in the machine's own zone: noon of a day in 2100 comes back as itself.
    const engine::SystemClock system;
    const engine::Seconds noon = 4102444800 + 12 * 3600;
    const std::tm local = system.toLocal(noon);
    EXPECT_EQ(local.tm_year + 1900, 2100);
    EXPECT_EQ(system.fromLocal(local), noon);
}

TEST(ProcessClock, CanBeReplacedAndRestored) {
    auto manual = std::make_shared<engine::ManualClock>(1000.0);
    engine::setClock(manual);
    EXPECT_EQ(engine::clock().nowSeconds(), 1000);
    manual->advance(5);
    EXPECT_EQ(engine::clock().nowSeconds(), 1005);
    engine::setClock(nullptr);  // back to the system clock
    EXPECT_GT(engine::clock().now(), 1.6e9);
}

TEST(Random, SeedingRepeatsBothGenerators) {
    engine::seedRandom(1234);
    const auto first = engine::randomEngine()();
    const int firstRand = std::rand();
    engine::seedRandom(1234);
    EXPECT_EQ(engine::randomEngine()(), first);
    EXPECT_EQ(std::rand(), firstRand);
    for (int i = 0; i < 10000; ++i) {
        float f = engine::randomFloat(1.0f, 1.5f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LT(f, 1.5f);
    }
}

}  // namespace
