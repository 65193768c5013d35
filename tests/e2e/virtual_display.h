// A virtual X display of our own for window tests: Xvfb with its screen mapped to a file (so a
// test reads the very pixels shown), optionally with a window manager (openbox) for focus,
// minimise and decorations, and xdotool to drive the mouse and the windows.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "program_runner.h"

class VirtualDisplay {
public:
    // Whether Xvfb, xdotool (and openbox when asked) are installed.
    static bool available(bool windowManager);
    explicit VirtualDisplay(bool windowManager);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ready() const { return !name_.empty(); }
    const std::string& name() const { return name_; }  // ":N"
    // Whether the window manager still runs (or how it ended) and what it wrote on stderr: the
    // first thing to look at when a window did not do what the manager should have made it do.
    std::string managerReport() const;
    // Ends the X server, as the end of the desktop session does; the window manager goes with it.
    void stopServer();
    // The environment a program on this display needs.
    Launch launch() const;

    // xdotool with these arguments on this display; its output (trimmed), nullopt on failure.
    std::optional<std::string> xdotool(const std::string& args) const;
    // Another X tool (xprop, xwininfo) on this display; its output.
    std::optional<std::string> tool(const std::string& command) const;
    // The id of the first window titled `title`, waiting up to `seconds` for it.
    std::optional<std::string> waitForWindow(const std::string& title, int seconds = 60) const;

    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // The window's inside (without decorations), in screen pixels.
    std::optional<Geometry> geometry(const std::string& window) const;

    struct Picture {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgb;
        struct Rgb {
            int r, g, b;
        };
        Rgb at(int x, int y) const {
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
            return {rgb[i], rgb[i + 1], rgb[i + 2]};
        }
    };
    // What the screen shows now.
    std::optional<Picture> screenshot() const;
    // The screen once the window's part of it has stopped changing (the same over a few looks a
    // moment apart), waiting up to `limit`; nullopt if it never settles.
    std::optional<Picture> waitForStill(
        const std::string& window, std::chrono::seconds limit = std::chrono::seconds(60)) const;
    // The screen once the window's part of it differs from `before`, waiting up to `limit`.
    std::optional<Picture> waitForChange(
        const std::string& window, const Picture& before,
        std::chrono::seconds limit = std::chrono::seconds(60)) const;

private:
    TempDir dir_;
    std::string name_;
    pid_t server_ = -1;
    pid_t manager_ = -1;
    mutable bool managerGone_ = false;  // reaped by managerReport()
};
