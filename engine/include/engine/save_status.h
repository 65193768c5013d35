// Whether the player's data reached the disk. The writers of that data (the store's flush, the
// score history) report every attempt; a failed one stays a problem, with its reason, until the
// same writer succeeds again. A writer that has no save point of its own coming (the history is
// written at the end of a game) leaves a way to try again, which the save points run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class SaveStatus {
public:
    void succeeded(const std::string& writer);
    // `error` is the errno of the failure (0 when unknown).
    void failed(const std::string& writer, int error, std::function<bool()> retry = {});

    bool allSaved() const;
    // The text for the player while something is not saved, e.g. "Your progress could not be
    // saved: the disk is full"; "" when everything is.
    std::string notice() const;
    // The reason alone ("the disk is full"), "" when everything is saved.
    std::string reason() const;
    // Runs the retries of the writers whose last attempt failed; true when all is saved after.
    bool retryFailed();
    // Grows with every change of the problems, so a view knows when to look again.
    std::uint64_t version() const;
    void reset();  // tests
};

SaveStatus& saveStatus();

// The player's words for why a write failed.
std::string saveFailureReason(int error);

}  // namespace engine
