// Feedback that could not be sent (no network, or the request failed) waits here, in
// "feedback_outbox.json" in the data folder, and is posted again at later starts until the
// service answers success; then it is removed. So the thanks the form shows holds true.
//
// Bounded: at most kMaxItems bodies of at most kMaxBodyBytes each (the oldest goes when a new one
// does not fit; a body too large is not kept), and an item is given up after kMaxAttempts posts.
// Every attempt and its answer is logged, never the body. A file that is not an outbox is moved
// aside and a fresh one starts. Main thread only.
#pragma once

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

class FeedbackOutbox {
public:
    static constexpr const char* kFileName = "feedback_outbox.json";
    static constexpr std::size_t kMaxItems = 20;
    static constexpr std::size_t kMaxBodyBytes = 32 * 1024;
    static constexpr int kMaxAttempts = 25;

    struct Item {
        long long id = 0;
        int attempts = 0;  // posts made so far
        std::string body;  // the request body as built when the player pressed send
    };

    // The outbox of the current data folder.
    static FeedbackOutbox& shared();

    // Keeps a request body for a later start; `attempts` posts of it have already failed.
    // False when it is not kept (too large, or the file cannot be written).
    bool keep(const std::string& body, int attempts);
    // What is waiting, oldest first.
    std::vector<Item> items() const;
    // Posts every waiting body that is not already on its way, if the network is there.
    // Returns how many posts were started.
    int sendPending();

    std::filesystem::path file() const;

private:
    FeedbackOutbox() = default;
    std::vector<Item> load() const;
    bool save(const std::vector<Item>& items) const;
    void answered(long long id, bool succeeded, const std::string& error);

    std::set<long long> inFlight_;
};
