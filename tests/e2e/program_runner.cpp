/*
 * Starts the child with its stdout on a pipe and turns the bytes read from it into whole lines.
 * Both waiting methods pull data through readSome, which fills the shared line list, while a
 * cursor marks how far waitForLine has searched. The exit status is stored once the child is
 * reaped, and from then on no signal is sent to its pid. The helpers at the end supply temporary
 * folders, a PATH search and the parsing of state lines.
 */
#include "program_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <thread>

extern char** environ;

ProgramRunner::ProgramRunner(std::vector<std::string> args, bool showStderr)
    : ProgramRunner(std::move(args), Launch{{}, {}, showStderr}) {}

ProgramRunner::ProgramRunner(std::vector<std::string> args, const Launch& launch) {
    int pipeFds[2];
    // On failure pid_ and out_ keep their -1, so started() is false and wait() returns -1 at once.
    if (pipe(pipeFds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    if (launch.stderrToStdout)
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    else if (!launch.showStderr)
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (!launch.workingDir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, launch.workingDir.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    ownGroup_ = !launch.wrapper.empty();
    if (ownGroup_) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        // Group 0 means a new group whose id is the child's own pid, which is what lets kill9
        // address it as -pid_.
        posix_spawnattr_setpgroup(&attributes, 0);
    }

    std::vector<std::string> all = launch.wrapper;
    const std::string program = launch.program.empty() ? BLOCKGAME_EXE : launch.program.string();
    all.push_back(program);
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of `all`, so that vector must not change until the
    // spawn is done.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The test's environment with the launch's variables in place of any of the same name.
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        bool replaced = false;
        for (const auto& [key, value] : launch.env) replaced = replaced || key == name;
        if (!replaced) env.push_back(text);
    }
    for (const auto& [key, value] : launch.env) env.push_back(key + "=" + value);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    // Only the wrapper is looked up on PATH; the program itself is started by its path as given.
    const int spawned =
        ownGroup_
            ? posix_spawnp(&pid_, all[0].c_str(), &actions, &attributes, argv.data(), envp.data())
            : posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    if (spawned != 0) pid_ = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copy of the write end, or read would never report end of output
    // after the child exits.
    close(pipeFds[1]);
    out_ = pipeFds[0];
}

ProgramRunner::~ProgramRunner() {
    // Once status_ is set the pid has been reaped and may belong to another process, so it must
    // not be signalled.
    if (pid_ > 0 && !status_) {
        kill9();
        waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
}

void ProgramRunner::kill9() {
    // The group holds only what this runner started (the wrapper and its children).
    if (ownGroup_) {
        kill(-pid_, SIGKILL);
    } else {
        kill(pid_, SIGKILL);
    }
}

// Does at most one read, waiting until `until` for data. False means time-out, end of output or a
// failed poll, so callers check eof_ and the clock themselves.
bool ProgramRunner::readSome(std::chrono::steady_clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0 || eof_) return false;
    pollfd fd{out_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) return false;
    char chunk[4096];
    const ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0) {
        eof_ = true;
        return false;
    }
    buffer_.append(chunk, static_cast<std::size_t>(n));
    std::size_t end;
    // A chunk may end inside a line: "ab\ncd" yields "ab" and keeps "cd" for the next read. A last
    // line without a newline never reaches lines_.
    while ((end = buffer_.find('\n')) != std::string::npos) {
        lines_.push_back(buffer_.substr(0, end));
        buffer_.erase(0, end + 1);
    }
    return true;
}

std::optional<std::string> ProgramRunner::waitForLine(const std::string& prefix,
                                                      std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (true) {
        // Lines that don't match are passed over for good, so waits must be made in the order the
        // lines are printed.
        for (; taken_ < lines_.size(); ++taken_) {
            if (lines_[taken_].rfind(prefix, 0) == 0) return lines_[taken_++];
        }
        if (!readSome(until)) {
            if (eof_ || std::chrono::steady_clock::now() >= until) return std::nullopt;
        }
    }
}

void ProgramRunner::signal(int signalNumber) {
    if (pid_ > 0 && !status_) kill(pid_, signalNumber);
}

int ProgramRunner::wait(std::chrono::seconds limit) {
    if (pid_ <= 0) return -1;
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!status_) {
        // Keep reading so a chatty program never blocks on a full pipe.
        readSome(std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
        int raw = 0;
        const pid_t done = waitpid(pid_, &raw, WNOHANG);
        if (done == pid_) {
            // A child ended by SIGTERM (15) gives 143.
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            break;
        }
        if (std::chrono::steady_clock::now() >= until) {
            kill9();
            waitpid(pid_, nullptr, 0);
            // The -1 is stored too, so later calls return it without waiting again.
            status_ = -1;
        }
    }
    // Collects what was still in the pipe at exit. It stops at end of output or after 100 ms of
    // silence, since a surviving descendant could hold the pipe open.
    while (readSome(std::chrono::steady_clock::now() + std::chrono::milliseconds(100))) {
    }
    return *status_;
}

TempDir::TempDir() {
    path_ = std::filesystem::temp_directory_path() / ("blockgame_e2e_" + std::to_string(getpid()) +
                                                      "_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string folders = path;
    std::size_t start = 0;
    // With `<=` an empty last entry is still visited; empty entries are then skipped, not taken as
    // the current directory.
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

std::string stateOf(const std::string& line) {
    const std::size_t first = line.find(' ');
    // "state idle score=5" gives "score=5". A missing first space is passed on as npos, because
    // npos + 1 would wrap to 0 and restart the search.
    const std::size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
    return second == std::string::npos ? "" : line.substr(second + 1);
}
