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
