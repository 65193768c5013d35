/*
 * Runs a private X server for a test, with openbox on it if asked, and lets the test look at
 * windows from outside the program. The constructor waits for the server's display number, and the
 * resulting `name_` then becomes DISPLAY for the manager, the shell tools and the programs started
 * through `launch()`. Pictures come from the screen file the server keeps in `dir_`, while window
 * places come from command-line tools. The two waits join both, so that only pixels inside the
 * window count. If the server never answers, `name_` stays empty and no manager is started.
 */
#include "virtual_display.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

// `log`: the file stdout and stderr go to (empty: nowhere).
pid_t spawn(std::vector<std::string> args, const std::vector<std::string>& extraEnv,
            const std::string& log = {}) {
    // The pointers lead into the strings of `args`, taken by value for that reason, and must stay
    // valid until the spawn call returns. The same holds for `env` and `envp` below.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO,
                                     log.empty() ? "/dev/null" : log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child performs the actions in the order they were added: stdout must be open before
    // stderr is made a copy of it. Sharing one open file also keeps the two from overwriting each
    // other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    // The result is an error number and `pid` is not to be relied on after a failure, so it is set
    // back to -1, which `stop` and the constructor's wait take as no process.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The guard matters: `kill` with 0 or -1 would signal a whole group of processes instead of one.
// The wait blocks until the child has ended and reaps it, so a pid must not be passed again
// afterwards.
void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// Gives nothing both when the shell cannot be started and when the command ends with a non-zero
// status. A command that succeeds silently gives an empty string, so callers can tell the two
// apart.
std::optional<std::string> capture(const std::string& command) {
    FILE* p = popen(command.c_str(), "r");
    if (!p) return std::nullopt;
    std::string out;
    std::array<char, 4096> chunk{};
    std::size_t n;
    while ((n = fread(chunk.data(), 1, chunk.size(), p)) > 0) out.append(chunk.data(), n);
    if (pclose(p) != 0) return std::nullopt;
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

}  // namespace

bool VirtualDisplay::available(bool windowManager) {
    return onPath("Xvfb") && onPath("xdotool") && onPath("xprop") &&
           (!windowManager || onPath("openbox"));
}

VirtualDisplay::VirtualDisplay(bool windowManager) {
    // Xvfb picks a free display itself and names it in a file; the screen goes to a file too.
    const std::string number = (dir_.path() / "display").string();
    const std::string command = "Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -fbdir " +
                                dir_.path().string() + " 3>" + number;
    // `exec` replaces the shell with Xvfb, so `server_` is the server's own pid and the signal
    // from `stop` reaches it rather than a shell in between.
    server_ = spawn({"sh", "-c", "exec " + command}, {});
    // Generous ceilings: a loaded machine, or a program under an emulator, is slow to answer.
    for (int i = 0; i < 600 && server_ > 0; ++i) {
        // The file may be missing or still empty at first; the read then fails and the loop tries
        // again, for 600 pauses of 50 ms or about 30 s. A 7 in the file makes the name ":7".
        std::ifstream in(number);
        std::string n;
        if (in >> n && !n.empty()) {
            name_ = ":" + n;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (name_.empty()) return;
    if (windowManager) {
        // The system's settings without the minimise and restore animation: while it plays the
        // manager holds the pointer, and a test cannot see when it ends.
        // --debug: the manager names the signal that ends it (silently otherwise).
        std::vector<std::string> manager{"openbox", "--debug"};
        std::ifstream system("/etc/xdg/openbox/rc.xml");
        std::string rc((std::istreambuf_iterator<char>(system)), std::istreambuf_iterator<char>());
        const std::string animate = "<animateIconify>yes</animateIconify>";
        // If the system file cannot be read or lacks this exact text, openbox starts without
        // `--config-file` and picks its settings itself.
        if (const std::size_t at = rc.find(animate); at != std::string::npos) {
            rc.replace(at, animate.size(), "<animateIconify>no</animateIconify>");
            const auto file = dir_.path() / "openbox_rc.xml";
            std::ofstream(file) << rc;
            manager.insert(manager.end(), {"--config-file", file.string()});
        }
        manager_ = spawn(manager, {"DISPLAY=" + name_}, (dir_.path() / "manager.log").string());
        // The manager owns the screen once it answers for it.
        for (int i = 0; i < 600; ++i) {
            // `tool` needs `name_`, which is set by now. After 600 tries the constructor returns
            // all the same; `managerReport` can then tell what became of the manager.
            auto wm = tool("xprop -root _NET_SUPPORTING_WM_CHECK");
            if (wm && wm->find("window id") != std::string::npos) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
}

std::string VirtualDisplay::managerReport() const {
    if (manager_ <= 0) return "no window manager";
    int status = 0;
    std::string report;
    // WNOHANG returns 0 while the manager runs and its pid just once after it ends. That call
    // reaps it, so `managerGone_` has to remember the fact for later reports and for the
    // destructor.
    if (waitpid(manager_, &status, WNOHANG) == manager_) {
        report = WIFEXITED(status)
                     ? "the window manager exited with " + std::to_string(WEXITSTATUS(status))
                     : "the window manager died of signal " + std::to_string(WTERMSIG(status));
        managerGone_ = true;
    } else if (managerGone_) {
        report = "the window manager is gone";
    } else {
        report = "the window manager runs";
    }
    std::ifstream in(dir_.path() / "manager.log");
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The end of its messages tells why it stopped.
    constexpr std::size_t kTail = 1500;
    return report +
           "; its last messages: " + (log.size() > kTail ? log.substr(log.size() - kTail) : log);
}

void VirtualDisplay::stopServer() {
    stop(server_);
    // With -1 here the destructor's own `stop` does nothing, so the server is not signalled or
    // waited for twice.
    server_ = -1;
}

VirtualDisplay::~VirtualDisplay() {
    // The manager goes first, while its display still exists. One already reaped by
    // `managerReport` is skipped, since its pid may belong to another process by now; one that
    // died unnoticed is still there to be reaped.
    if (!managerGone_) stop(manager_);
    stop(server_);
}

Launch VirtualDisplay::launch() const {
    // Naming x11 keeps SDL from choosing another video system of the host session, and the dummy
    // driver needs no sound device.
    return Launch{{},
                  {{"DISPLAY", name_},
                   {"SDL_VIDEODRIVER", "x11"},
                   {"SDL_AUDIODRIVER", "dummy"},
                   // The display's libraries keep allocations to the end in sanitizer builds.
                   {"LSAN_OPTIONS", "detect_leaks=0"}},
                  false};
}

std::optional<std::string> VirtualDisplay::tool(const std::string& command) const {
    // The shell applies the DISPLAY prefix and the redirection to one simple command, so `command`
    // should not be a pipeline or a list.
    return capture("DISPLAY=" + name_ + " " + command + " 2>/dev/null");
}

std::optional<std::string> VirtualDisplay::xdotool(const std::string& args) const {
    return tool("xdotool " + args);
}

std::optional<std::string> VirtualDisplay::waitForWindow(const std::string& title,
                                                         int seconds) const {
    for (int i = 0; i < seconds * 10; ++i) {
        // The anchors demand the whole title, not a part of it. The title is read as a regular
        // expression inside single quotes, so it must not contain a single quote.
        auto found = xdotool("search --onlyvisible --name '^" + title + "$'");
        // Several windows may match, one id per line; the first is taken. With no line break
        // `find` gives npos and the whole text is kept.
        if (found && !found->empty()) return found->substr(0, found->find('\n'));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
}

std::optional<VirtualDisplay::Geometry> VirtualDisplay::geometry(const std::string& window) const {
    auto info = tool("xwininfo -id " + window);
    if (!info) return std::nullopt;
    Geometry g;
    auto field = [&](const std::string& label, int& out) {
        const std::size_t at = info->find(label);
        if (at == std::string::npos) return false;
        // `stoi` skips the spaces after the label and stops at the line's end. A window partly off
        // the left edge gives a negative number, which `sameInside` clips.
        out = std::stoi(info->substr(at + label.size()));
        return true;
    };
    if (!field("Absolute upper-left X:", g.x) || !field("Absolute upper-left Y:", g.y) ||
        !field("Width:", g.width) || !field("Height:", g.height))
        return std::nullopt;
    return g;
}

std::optional<VirtualDisplay::Picture> VirtualDisplay::screenshot() const {
    // The screen file is in X window dump format: a big-endian header, a colour map, then the
    // pixels, 32 bits each on a 24-bit screen.
    std::ifstream in(dir_.path() / "Xvfb_screen0", std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() < 100) return std::nullopt;
    // Puts the bytes together one by one, so the result does not depend on the byte order of the
    // host. The highest word read is 19, which ends at byte 80, within the 100 checked above.
    auto word = [&](std::size_t i) {
        const auto* p = reinterpret_cast<const unsigned char*>(data.data()) + 4 * i;
        return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) |
               (std::uint32_t(p[2]) << 8) | p[3];
    };
    const std::uint32_t headerSize = word(0), width = word(4), height = word(5);
    const std::uint32_t byteOrder = word(7), bitsPerPixel = word(11), bytesPerLine = word(12);
    const std::uint32_t colours = word(19);
    // Each colour map entry takes 12 bytes: a header of 160 bytes and 256 colours would put the
    // first pixel at 160 + 3072 = 3232.
    const std::size_t pixels = headerSize + std::size_t(colours) * 12;
    if (bitsPerPixel != 32 || pixels + std::size_t(bytesPerLine) * height > data.size())
        return std::nullopt;
    Picture out;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.rgb.resize(std::size_t(width) * height * 3);
    for (std::uint32_t y = 0; y < height; ++y) {
        // Steps by the file's own line length, which may include padding, while `rgb` is packed:
        // in a picture 1366 wide, pixel (2, 1) starts at (1366 + 2) * 3 = 4104.
        const auto* row = reinterpret_cast<const unsigned char*>(data.data()) + pixels +
                          std::size_t(y) * bytesPerLine;
        for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = row + 4 * x;
            std::uint8_t* o = &out.rgb[(std::size_t(y) * width + x) * 3];
            if (byteOrder == 0) {  // least significant byte first: blue, green, red
                o[0] = p[2], o[1] = p[1], o[2] = p[0];
            } else {
                // Most significant byte first: the unused byte leads, then red, green, blue.
                o[0] = p[1], o[1] = p[2], o[2] = p[3];
            }
        }
    }
    return out;
}

namespace {

bool sameInside(const VirtualDisplay::Picture& a, const VirtualDisplay::Picture& b,
                const VirtualDisplay::Geometry& g) {
    if (a.width != b.width || a.height != b.height) return false;
    // Clips the window to the screen: at x = -10 with a width of 640, columns 0 to 629 are
    // compared.
    const int x0 = std::max(g.x, 0), x1 = std::min(g.x + g.width, a.width);
    for (int y = std::max(g.y, 0); y < std::min(g.y + g.height, a.height); ++y) {
        const std::size_t from = (static_cast<std::size_t>(y) * a.width + x0) * 3;
        const std::size_t to = (static_cast<std::size_t>(y) * a.width + x1) * 3;
        if (!std::equal(a.rgb.begin() + from, a.rgb.begin() + to, b.rgb.begin() + from))
            return false;
    }
    return true;
}

}  // namespace

std::optional<VirtualDisplay::Picture> VirtualDisplay::waitForStill(
    const std::string& window, std::chrono::seconds limit) const {
    // Four looks 150 ms apart with the same window and the same pixels: no fade or move is
    // under way (the program draws only on change, so a screen at rest stays as it is).
    const auto until = std::chrono::steady_clock::now() + limit;
    std::optional<Picture> last;
    std::optional<Geometry> lastPlace;
    int same = 0;
    while (std::chrono::steady_clock::now() < until) {
        auto place = geometry(window);
        auto shot = screenshot();
        if (place && shot && last && lastPlace && place->x == lastPlace->x &&
            place->y == lastPlace->y && place->width == lastPlace->width &&
            place->height == lastPlace->height && sameInside(*shot, *last, *place)) {
            // The first look has nothing to compare with, so three matches take four looks, at
            // least 450 ms. A failed look also resets the count, and the look after it again has
            // no predecessor.
            if (++same >= 3) return shot;
        } else {
            same = 0;
        }
        last = std::move(shot);
        lastPlace = place;
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    return std::nullopt;
}

// Take `before` ahead of the action that should change the window, or the change may already be in
// it. The picture returned is the first that differs and may show a fade half done; `waitForStill`
// gives the settled one. A failed look does not count as a change.
std::optional<VirtualDisplay::Picture> VirtualDisplay::waitForChange(
    const std::string& window, const Picture& before, std::chrono::seconds limit) const {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        auto place = geometry(window);
        auto shot = screenshot();
        if (place && shot && !sameInside(*shot, before, *place)) return shot;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}
