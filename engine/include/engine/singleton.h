// The one object of a class that the whole game shares (the score, the settings, the ad and
// analytics managers, ...), made on the first get() and kept until the process ends.
//
// It is never destroyed at exit: host, HTTP and scheduler threads may still reach it while the
// process ends, and the pointer held here keeps it reachable, so the leak checker stays quiet.
// The slot itself is constant-initialised and trivially destructible, so it is ready before any
// other file's start-up code runs and is still valid after the static destructors have run.
//
// get() is safe from any thread; the object is made once even when threads race for it. The
// maker must not ask the same slot for its object. reset() is for tests: it destroys the object
// (main thread, with no other thread using it) and the next get() makes a fresh one, as a new
// process would.
#pragma once

#include <atomic>

namespace engine {

template <typename T>
class Singleton {
public:
    using Maker = T* (*)();

    // `make` builds the object; a class with a private constructor passes a lambda written in
    // its own static member's definition, where the constructor is reachable.
    constexpr explicit Singleton(Maker make = &makeDefault) : make_(make) {}
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    T* get() {
        if (T* object = object_.load(std::memory_order_acquire)) return object;
        while (making_.test_and_set(std::memory_order_acquire)) making_.wait(true);
        // Released however the maker leaves, so a maker that throws does not lock out the
        // next caller.
        struct Release {
            std::atomic_flag& flag;
            ~Release() {
                flag.clear(std::memory_order_release);
                flag.notify_all();
            }
        } release{making_};
        T* object = object_.load(std::memory_order_relaxed);
        if (!object) {
            object = make_();
            object_.store(object, std::memory_order_release);
        }
        return object;
    }

    // The object, or nullptr when none has been made since the start or the last reset().
    T* current() const { return object_.load(std::memory_order_acquire); }

    void reset() { delete object_.exchange(nullptr, std::memory_order_acq_rel); }

private:
    static T* makeDefault() { return new T(); }

    Maker make_;
    std::atomic<T*> object_{nullptr};
    std::atomic_flag making_;  // held while the object is being made
};

}  // namespace engine
