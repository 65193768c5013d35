// The moves of a picked piece as state lines of --dump-state, looked at once a frame: "state
// held" once a picked piece has risen into the hand (a drag from then on moves it by exactly the
// pointer's moves), "state dropped" once its move has ended (placed, sent back or called off),
// each with the game as it is then. A test paces its pointer on these instead of on the clock.
// Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class MainGame;

namespace desktop {

class MoveReport {
public:
    using Output = std::function<void(const std::string& line)>;
    explicit MoveReport(Output out) : out_(std::move(out)) {}

    // `game` is the game at rest on screen, nullptr when none is (or a scene change runs).
    void look(const MainGame* game);

private:
    Output out_;
    const MainGame* game_ = nullptr;
    std::uint64_t movesEnded_ = 0;
    bool heldReported_ = false;
};

}  // namespace desktop
