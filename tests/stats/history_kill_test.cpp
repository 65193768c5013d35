// Kills a process that rewrites the history in a loop at random moments: the file it leaves
// must always be a whole history, the old one or the new one.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "stats_test_support.h"
#include "target_program.h"

extern char** environ;

namespace {

// Through the emulator in a cross build (SIGKILL then ends the emulator and the writer in it).
pid_t startWriter(const std::filesystem::path& dir) {
    std::vector<std::string> words =
        test_support::targetCommand(HISTORY_KILL_WRITER, {dir.string()});
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

// Number of day entries, or -1 when the file is not a whole history.
int entriesIn(const std::string& text) {
    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("total") ||
        !doc.HasMember("data") || !doc["data"].IsArray())
        return -1;
    return static_cast<int>(doc["data"].Size());
}

TEST(HistoryKill, KilledWriterLeavesTheOldOrTheNewFileWhole) {
    test_support::TempDir dir;
    // A long history makes each rewrite take a while, so kills land inside writes.
    std::string seed = R"({"total":0,"data":[)";
    for (int i = 0; i < 4000; ++i)
        seed += std::string(i ? "," : "") + R"({"date":"01/01/20","score":1,"high":1})";
    seed += "]}";
    test_support::writeBytes(dir / "score.json", seed);

    std::mt19937 rng(61);
    std::uniform_int_distribution<int> pauseMicros(0, 20000);
    int known = 4000;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        std::filesystem::remove(dir / "started");
        const pid_t pid = startWriter(dir.path());
        ASSERT_GT(pid, 0);
        // Wait (bounded) for the first game, so the kill hits the writing loop.
        for (int i = 0; i < 2000 && !std::filesystem::exists(dir / "started"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself: " << status;

        const int entries = entriesIn(test_support::readBytes(dir / "score.json"));
        ASSERT_GE(entries, known) << "torn or lost history";
        known = entries;
    }
    EXPECT_GT(known, 4000);
    EXPECT_FALSE(std::filesystem::exists(dir / "score.json.bad"));
}

}  // namespace
