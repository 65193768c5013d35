// Kills a writer process at random moments of its flush loop and checks that the store it leaves
// always opens whole, holding the last acknowledged generation or the one being written.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/store.h"
#include "file_bytes.h"
#include "log_capture.h"
#include "target_program.h"
#include "temp_dir.h"

extern char** environ;

namespace {

struct Writer {
    pid_t pid = -1;
    int out = -1;
};

Writer startWriter(const std::filesystem::path& store, bool frames = false) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<std::string> words =
        frames ? test_support::targetCommand(STORE_KILL_WRITER, {store.string(), "frames"})
               : test_support::targetCommand(STORE_KILL_WRITER, {store.string()});
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    Writer w;
    if (posix_spawn(&w.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) w.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    w.out = fds[0];
    return w;
}

// Reads until the pipe holds one full line (or closes); appends everything read to `text`.
void readFirstLine(int fd, std::string& text) {
    char buf[256];
    while (text.find('\n') == std::string::npos) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return;
        text.append(buf, static_cast<std::size_t>(n));
    }
}

// Reads until `text` holds a line starting with `word` (or the pipe closes).
void readUntilLine(int fd, std::string& text, const std::string& word) {
    char buf[256];
    while (text.find("\n" + word) == std::string::npos && text.rfind(word, 0) != 0) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return;
        text.append(buf, static_cast<std::size_t>(n));
    }
}

void readAll(int fd, std::string& text) {
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
}

// The generation of the last complete "ACK N" line (or of another `word`); `fallback` when there
// is none.
// Kills the writer after `pauseMicros`, reaps it and reads the rest of what it printed; its
// wait status.
int killAfter(const Writer& w, int pauseMicros, std::string& out) {
    ::usleep(static_cast<useconds_t>(pauseMicros));
    ::kill(w.pid, SIGKILL);
    int status = 0;
    ::waitpid(w.pid, &status, 0);
    readAll(w.out, out);
    ::close(w.out);
    return status;
}

int lastAck(const std::string& text, int fallback, const std::string& word = "ACK ") {
    int last = fallback;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) break;  // a line cut by the kill does not count
        const std::string line = text.substr(start, end - start);
        if (line.rfind(word, 0) == 0) last = std::stoi(line.substr(word.size()));
        start = end + 1;
    }
    return last;
}

// The generation a whole "<store>.history" of the frames writer holds, -1 when it is not whole.
int historyGeneration(const std::string& text) {
    const std::size_t end = text.find('\n');
    if (text.rfind("generation ", 0) != 0 || end == std::string::npos) return -1;
    const int gen = std::stoi(text.substr(11, end - 11));
    return text.substr(end + 1) == std::string(static_cast<std::size_t>(gen % 89), 'h') ? gen : -1;
}

TEST(StoreKill, KilledWriterNeverLeavesATornOrOlderStore) {
    test_support::TempDir dir;
    const auto file = dir / "store.dat";
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> pauseMicros(0, 3000);
    int known = 0;  // the generation the store held when last checked
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    constexpr int kRounds = 80;  // a sanitized writer takes ~40 ms just to start
#else
    constexpr int kRounds = 300;
#endif
    for (int round = 0; round < kRounds; ++round) {
        Writer w = startWriter(file);
        ASSERT_GT(w.pid, 0) << "cannot start " << STORE_KILL_WRITER;
        std::string out;
        // Kill inside the flush loop, not during start-up: wait for its first acknowledgement.
        readFirstLine(w.out, out);
        const int status = killAfter(w, pauseMicros(rng), out);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself, status " << status;

        const int acked = lastAck(out, known);
        test_support::LogCapture log;
        engine::KeyValueStore s(file);
        const int gen = s.getInt("gen", -1);
        ASSERT_TRUE(gen == acked || gen == acked + 1)
            << "round " << round << ": acknowledged " << acked << ", store holds " << gen;
        // All keys of one generation, never a mix.
        ASSERT_EQ(s.getInt("gen x3"), gen * 3) << "round " << round;
        ASSERT_EQ(s.getString("gen text"), "generation " + std::to_string(gen));
        ASSERT_EQ(s.getDouble("gen half"), gen + 0.5);
        ASSERT_EQ(s.getString("padding"), std::string(static_cast<std::size_t>(gen % 97), 'p'));
        ASSERT_FALSE(log.contains("damaged")) << "round " << round;
        known = gen;
    }
    EXPECT_GT(known, kRounds);  // every round acknowledged at least one generation
}

TEST(StoreKill, KilledFramesLeaveTheirWritesInTheOrderTheyWereQueued) {
    // Each frame queues the history, then the store, to the writer thread: whatever moment the
    // kill hits, the history is never behind the store, both files are whole, and neither is
    // older than what the writer had finished when asked.
    test_support::TempDir dir;
    const auto file = dir / "store.dat";
    const auto history = dir / "store.dat.history";
    {
        engine::KeyValueStore start(file);  // generation 0 on both files
        start.setInt("gen", 0);
        start.setString("gen text", "generation 0");
        ASSERT_TRUE(start.flush());
        test_support::writeBytes(history, "generation 0\n");
    }
    std::mt19937 rng(20261225);
    std::uniform_int_distribution<int> pauseMicros(0, 3000);
    int known = 0;
    int caughtInFlight = 0;
    int everQueued = 0;  // a history ahead of the store may be from an earlier round
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    constexpr int kRounds = 40;
#else
    constexpr int kRounds = 150;
#endif
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        Writer w = startWriter(file, true);
        ASSERT_GT(w.pid, 0) << "cannot start " << STORE_KILL_WRITER;
        std::string out;
        // Kill among the frames once the writer thread has finished some: queued ones follow.
        readUntilLine(w.out, out, "ACK ");
        const int status = killAfter(w, pauseMicros(rng), out);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself, status " << status;

        const int acked = lastAck(out, known);
        const int queued = lastAck(out, known, "QUEUED ");
        everQueued = std::max(everQueued, queued);
        test_support::LogCapture log;
        engine::KeyValueStore s(file);
        const int gen = s.getInt("gen", -1);
        ASSERT_GE(gen, acked) << "a generation the writer had finished was lost";
        // The one after the last printed may have been queued, and written, before the kill.
        ASSERT_LE(gen, queued + 1);
        ASSERT_EQ(s.getInt("gen x3"), gen * 3);
        ASSERT_EQ(s.getString("gen text"), "generation " + std::to_string(gen));
        ASSERT_FALSE(log.contains("damaged"));
        // Frames that waited behind the disk were merged: the history may be more than one
        // generation ahead, never behind, and never one that was not queued.
        const int written = historyGeneration(test_support::readBytes(history));
        ASSERT_GE(written, gen) << "the store got ahead of the history";
        ASSERT_LE(written, everQueued + 1);
        if (gen < queued) ++caughtInFlight;
        known = gen;
    }
    EXPECT_GT(known, 0);  // the writer thread did write
    // Some kills came while queued writes were not yet on the disk: the case this test is for.
    EXPECT_GT(caughtInFlight, 0);
}

TEST(StoreKill, TwoWriterProcessesOnOneFileNeverShareATemporaryFile) {
    // Outside the program's folder lock two processes may still write one store: each through
    // temporary files of its own, so neither tears the other's file or loses its rename.
    test_support::TempDir dir;
    const auto file = dir / "store.dat";
    Writer a = startWriter(file);
    Writer b = startWriter(file);
    ASSERT_GT(a.pid, 0);
    ASSERT_GT(b.pid, 0);
    std::string outA, outB;
    constexpr int kFlushes = 200;
    while (lastAck(outA, 0) < kFlushes || lastAck(outB, 0) < kFlushes) {
        char buf[4096];
        for (auto [w, out] : {std::pair{&a, &outA}, std::pair{&b, &outB}}) {
            if (lastAck(*out, 0) >= kFlushes) continue;
            const ssize_t n = ::read(w->out, buf, sizeof buf);
            ASSERT_GT(n, 0) << "a writer stopped: its flush failed";
            out->append(buf, static_cast<std::size_t>(n));
        }
    }
    for (Writer* w : {&a, &b}) {
        ::kill(w->pid, SIGKILL);
        int status = 0;
        ::waitpid(w->pid, &status, 0);
        ::close(w->out);
        EXPECT_TRUE(WIFSIGNALED(status)) << "a writer ended by itself, status " << status;
    }
    test_support::LogCapture log;
    engine::KeyValueStore s(file);
    const int gen = s.getInt("gen", -1);
    EXPECT_GT(gen, 0);
    EXPECT_EQ(s.getInt("gen x3"), gen * 3);
    EXPECT_EQ(s.getString("gen text"), "generation " + std::to_string(gen));
    EXPECT_FALSE(log.contains("damaged"));
    // Their temporary files were named after each process and the killed ones are cleared away.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

}  // namespace
