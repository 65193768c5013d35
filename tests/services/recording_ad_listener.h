// An ad listener that writes down what it is told, and on which thread.
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ads/ad_listener.h"

namespace services_test {

// Each override boils its callback down to an event name and one string and hands both to add(),
// so banner and interstitial events end up in a single list and a test can compare their order.
struct RecordingAdListener : AdListener {
    struct Entry {
        std::string event;
        std::string text;  // the unit, or the error message of a failure
        // Taken inside add(), so it names the thread that ran the callback, not the one that reads
        // the entry.
        std::thread::id thread;
    };
    // The lock lets callbacks arrive on several threads; entries then stand in the order in which
    // the lock was taken.
    void add(std::string event, std::string text) {
        std::lock_guard lock(mutex);
        entries.push_back({std::move(event), std::move(text), std::this_thread::get_id()});
    }
    // Returns a copy made under the lock, so the caller can walk it while further callbacks
    // append.
    std::vector<Entry> seen() {
        std::lock_guard lock(mutex);
        return entries;
    }
    void OnBannerLoaded(std::string unit, std::string) override { add("BannerLoaded", unit); }
    void OnBannerFailedLoaded(std::string, int, std::string message) override {
        add("BannerFailedLoaded", message);
    }
    void OnBannerOpening(std::string unit, std::string) override { add("BannerOpening", unit); }
    void OnBannerClosed(std::string unit, std::string) override { add("BannerClosed", unit); }
    void OnBannerLeavingApplication(std::string unit, std::string) override {
        add("BannerLeavingApplication", unit);
    }
    // The unit is the fourth argument here, not the first; the numbers are not recorded.
    void OnBannerValue(float, int, std::string, std::string unit, std::string) override {
        add("BannerValue", unit);
    }
    void OnInterstitialLoaded(std::string unit, std::string) override {
        add("InterstitialLoaded", unit);
    }
    void OnInterstitialFailedLoaded(std::string, int, std::string message) override {
        add("InterstitialFailedLoaded", message);
    }
    void OnInterstitialOpening(std::string unit, std::string) override {
        add("InterstitialOpening", unit);
    }
    void OnInterstitialClosed(std::string unit, std::string) override {
        add("InterstitialClosed", unit);
    }
    void OnInterstitialLeavingApplication(std::string unit, std::string) override {
        add("InterstitialLeavingApplication", unit);
    }
    void OnInterstitialValue(float, int, std::string, std::string unit, std::string) override {
        add("InterstitialValue", unit);
    }

    std::mutex mutex;
    // Guarded by mutex: while callbacks may still arrive, read it through seen().
    std::vector<Entry> entries;
};

}  // namespace services_test
