// Runs blockgame as a child process with its stdout read line by line, signals sent to it, and
// every wait bounded, so that a hanging program fails the test instead of stopping the suite.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// How the child starts beyond its arguments: a wrapper program in front of it (looked up on PATH,
// e.g. xvfb-run) and environment variables set for it alone. A wrapped child gets a process group
// of its own, so a time-out also ends what the wrapper started. `program` runs another copy of
// blockgame (an installed one) instead of the build's, in `workingDir` when that is given.
struct Launch {
    std::vector<std::string> wrapper;
    std::vector<std::pair<std::string, std::string>> env;
    bool showStderr = false;
    bool stderrToStdout = false;            // stderr lines read like stdout lines
    std::filesystem::path workingDir = {};  // the child's working directory (empty: the test's)
    std::filesystem::path program = {};     // the program to start (empty: the build's)
};

class ProgramRunner {
public:
    // Starts blockgame with `args` (stderr goes to the test's stderr only when asked).
    explicit ProgramRunner(std::vector<std::string> args, bool showStderr = false);
    ProgramRunner(std::vector<std::string> args, const Launch& launch);
    ~ProgramRunner();  // kills the process if it still runs
    ProgramRunner(const ProgramRunner&) = delete;
    ProgramRunner& operator=(const ProgramRunner&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // The next stdout line that starts with `prefix`; nullopt at end of output or time-out.
    std::optional<std::string> waitForLine(const std::string& prefix,
                                           std::chrono::seconds limit = std::chrono::seconds(60));
    void signal(int signalNumber);
    // The exit status (or 128 + signal), -1 on time-out (the process is then killed).
    int wait(std::chrono::seconds limit = std::chrono::seconds(120));
    // Every stdout line read so far.
    const std::vector<std::string>& lines() const { return lines_; }

private:
    void kill9();
    bool readSome(std::chrono::steady_clock::time_point until);

    pid_t pid_ = -1;
    bool ownGroup_ = false;
    int out_ = -1;
    std::string buffer_;
    std::vector<std::string> lines_;
    std::size_t taken_ = 0;
    bool eof_ = false;
    std::optional<int> status_;
};

// A fresh, empty directory under the system's temporary folder, removed on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Whether `program` is an executable file in one of PATH's folders.
bool onPath(const std::string& program);

// Everything after "state <kind> " in a --dump-state line.
std::string stateOf(const std::string& line);
