#include "signals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <thread>

namespace desktop {

namespace {

volatile std::sig_atomic_t quitFlag = 0;
volatile std::sig_atomic_t backgroundFlag = 0;
volatile std::sig_atomic_t foregroundFlag = 0;
int wakePipe[2] = {-1, -1};

void onSignal(int signal) {
    const int saved = errno;
    // A closed terminal or an ending desktop session (SIGHUP) saves and quits like SIGTERM.
    if (signal == SIGINT || signal == SIGTERM || signal == SIGHUP) quitFlag = 1;
    if (signal == SIGUSR1) backgroundFlag = 1;
    if (signal == SIGUSR2) foregroundFlag = 1;
    if (wakePipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] ssize_t n = write(wakePipe[1], &byte, 1);
    }
    errno = saved;
}

struct Waker {
    std::mutex mutex;
    std::function<void()> wake;
    std::thread thread;
    std::atomic<bool> stop{false};
};

// Never destroyed: a program ended by exit() from inside the loop (the X library does that when
// the display goes away) would otherwise destroy the running thread and abort.
Waker& waker() {
    static Waker* w = new Waker;
    return *w;
}

}  // namespace

void installSignalHandlers() {
    if (wakePipe[0] < 0 && pipe(wakePipe) == 0) {
        for (int fd : wakePipe) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2}) sigaction(s, &action, nullptr);
}

SignalRequest takeSignalRequest() {
    if (quitFlag) {
        quitFlag = 0;
        return SignalRequest::Quit;
    }
    if (backgroundFlag) {
        backgroundFlag = 0;
        return SignalRequest::Background;
    }
    if (foregroundFlag) {
        foregroundFlag = 0;
        return SignalRequest::Foreground;
    }
    return SignalRequest::None;
}

void waitForSignal(int timeoutMs) {
    if (wakePipe[0] < 0) return;
    // A signal that came after the flags were last taken left its byte in the pipe: no wait.
    pollfd fd{wakePipe[0], POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0) return;
    char buffer[16];
    while (read(wakePipe[0], buffer, sizeof buffer) > 0) {
    }
}

void setSignalWaker(std::function<void()> wake) {
    Waker& w = waker();
    if (w.thread.joinable()) {
        w.stop = true;
        w.thread.join();
        w.stop = false;
    }
    {
        std::lock_guard lock(w.mutex);
        w.wake = std::move(wake);
        if (!w.wake || wakePipe[0] < 0) return;
    }
    w.thread = std::thread([&w] {
        while (!w.stop) {
            pollfd fd{wakePipe[0], POLLIN, 0};
            if (poll(&fd, 1, 100) <= 0) continue;
            char buffer[16];
            while (read(wakePipe[0], buffer, sizeof buffer) > 0) {
            }
            std::lock_guard lock(w.mutex);
            if (w.wake) w.wake();
        }
    });
}

}  // namespace desktop
