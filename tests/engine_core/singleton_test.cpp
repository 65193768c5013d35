// The shared-object slot every game singleton uses: one object however many threads race for the
// first one, nothing made before it is asked for, a reset that destroys the object and lets the
// next call make a fresh one, and a slot that exit never tears down.
#include "engine/singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <vector>

namespace {

constexpr int kThreads = 8;

std::atomic<int> made{0};
std::atomic<int> destroyed{0};
std::atomic<int> arrived{0};

struct Counted {
    Counted() { ++made; }
    ~Counted() { ++destroyed; }
};

// Holds the first object back until every racing thread has asked, so the others really wait.
Counted* makeWhenAllHaveAsked() {
    const auto ceiling = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (arrived.load() < kThreads && std::chrono::steady_clock::now() < ceiling)
        std::this_thread::yield();
    return new Counted();
}

// Ready before any start-up code and never destroyed at exit: host threads may still ask.
constinit engine::Singleton<Counted> racedSlot{&makeWhenAllHaveAsked};
constinit engine::Singleton<Counted> plainSlot;

// Fails the first time it is asked, as a maker whose loading throws would.
std::atomic<bool> failNextMake{false};
Counted* makeOrThrow() {
    if (failNextMake.exchange(false)) throw std::runtime_error("first make fails");
    return new Counted();
}
constinit engine::Singleton<Counted> failingSlot{&makeOrThrow};
static_assert(std::is_trivially_destructible_v<engine::Singleton<Counted>>);

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        racedSlot.reset();
        plainSlot.reset();
        failingSlot.reset();
        made = 0;
        destroyed = 0;
        arrived = 0;
    }
    void TearDown() override {
        racedSlot.reset();
        plainSlot.reset();
        failingSlot.reset();
    }
};

TEST_F(SingletonTest, ThreadsRacingForTheFirstObjectShareOne) {
    std::vector<Counted*> seen(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([i, &seen] {
            ++arrived;
            seen[i] = racedSlot.get();
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(made.load(), 1);
    ASSERT_NE(seen[0], nullptr);
    for (Counted* object : seen) EXPECT_EQ(object, seen[0]);
    EXPECT_EQ(racedSlot.current(), seen[0]);
}

TEST_F(SingletonTest, MadeOnFirstUseAndFreshAfterReset) {
    EXPECT_EQ(plainSlot.current(), nullptr);  // asking whether there is one makes none
    EXPECT_EQ(made.load(), 0);

    Counted* first = plainSlot.get();
    EXPECT_EQ(plainSlot.get(), first);
    EXPECT_EQ(made.load(), 1);

    plainSlot.reset();
    EXPECT_EQ(destroyed.load(), 1);
    EXPECT_EQ(plainSlot.current(), nullptr);

    plainSlot.reset();  // nothing left to destroy
    EXPECT_EQ(destroyed.load(), 1);

    EXPECT_NE(plainSlot.get(), nullptr);
    EXPECT_EQ(made.load(), 2);
}

}  // namespace

namespace {

// A maker that throws leaves the slot empty and open: the next caller (here another thread, so a
// slot left locked would hang the test rather than deadlock the process's own thread) makes it.
TEST_F(SingletonTest, AMakerThatThrowsLeavesTheSlotOpenForTheNextCaller) {
    failNextMake = true;
    EXPECT_THROW(failingSlot.get(), std::runtime_error);
    EXPECT_EQ(failingSlot.current(), nullptr);

    Counted* later = nullptr;
    std::thread([&later] { later = failingSlot.get(); }).join();
    EXPECT_NE(later, nullptr);
    EXPECT_EQ(made.load(), 1);
}

}  // namespace
