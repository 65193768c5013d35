// Going to the background and coming back, once each way: a minimised window, a lost focus, a
// test's SIGUSR1 and the way out of the program (closing, SIGINT, SIGTERM) all come here, so a
// running game is saved exactly as on the phone. Main thread.
#pragma once

#include <functional>
#include <string>

class GameApplication;

namespace desktop {

class Lifecycle {
public:
    using Output = std::function<void(const std::string& line)>;
    // `report` prints the state lines of --dump-state (empty: none).
    Lifecycle(GameApplication& app, Output report) : app_(app), report_(std::move(report)) {}

    void enterBackground();
    void enterForeground();
    bool inBackground() const { return background_; }

private:
    GameApplication& app_;
    Output report_;
    bool background_ = false;
};

}  // namespace desktop
