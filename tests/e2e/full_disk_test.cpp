// A full disk: the game tells the player that the progress is not saved, tries again at the next
// save points, and its last line at quit says whether everything was saved. The data folder is a
// small memory file system in a mount namespace of the program's own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

#include "program_runner.h"

namespace {

// Whether this machine lets a test mount a file system in a private mount namespace.
bool canMountPrivately(const std::filesystem::path& dir) {
    const std::string command =
        "unshare -m --propagation private sh -c 'mount -t tmpfs -o "
        "size=64k blockgame-test \"" +
        dir.string() + "\"' >/dev/null 2>&1";
    return onPath("unshare") && std::system(command.c_str()) == 0;
}

// Launches the program with its data folder a 512 KiB file system seen by it alone.
Launch onSmallDisk(const std::filesystem::path& dir) {
    return Launch{{"unshare", "-m", "--propagation", "private", "sh", "-c",
                   "mount -t tmpfs -o size=512k blockgame-test \"$BLOCKGAME_TEST_DISK\" && "
                   "exec \"$0\" \"$@\""},
                  {{"BLOCKGAME_TEST_DISK", dir.string()}},
                  false};
}

// The program's data folder as the program sees it (through its own mount namespace).
std::filesystem::path seenBy(const ProgramRunner& run, const std::filesystem::path& dir) {
    return std::filesystem::path("/proc") / std::to_string(run.pid()) / "root" /
           dir.relative_path();
}

// Fills the disk to the last byte; true when it is full.
bool fill(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    const std::string block(4096, 'x');
    for (int i = 0; i < 1024 && out; ++i) out.write(block.data(), block.size());
    for (int i = 0; i < 4096 && out; ++i) out.put('x');
    out.flush();
    return !out;
}

}  // namespace

TEST(FullDiskTest, TheNoticeStaysUntilAWriteSucceedsAndTheLastLineTellsTheOutcome) {
    TempDir data;
    if (!canMountPrivately(data.path()))
        GTEST_SKIP() << "cannot mount a file system in a private mount namespace here "
                        "(needs unshare and the right to mount)";
    ProgramRunner run({"--headless", "--autoplay", "1", "--autoplay-moves", "3", "--seed", "1",
                       "--dump-state", "--quiet", "--data-dir", data.path().string()},
                      onSmallDisk(data.path()));
    ASSERT_TRUE(run.waitForLine("state idle ")) << "the game did not start on the small disk";
    const std::filesystem::path filler = seenBy(run, data.path()) / "filler";
    ASSERT_TRUE(fill(filler)) << "the small disk did not fill up";

    // Going to the background saves the game: the disk is full, and the player back in the
    // game is told.
    run.signal(SIGUSR1);
    ASSERT_TRUE(run.waitForLine("state background "));
    run.signal(SIGUSR2);
    auto failed = run.waitForLine("state saving failed ");
    ASSERT_TRUE(failed) << "no notice of the failed save";
    EXPECT_EQ(*failed, "state saving failed Your progress could not be saved: the disk is full");

    // Space again: the next save point writes it and the notice goes.
    std::filesystem::remove(filler);
    run.signal(SIGUSR1);
    ASSERT_TRUE(run.waitForLine("state background "));
    run.signal(SIGUSR2);
    EXPECT_TRUE(run.waitForLine("state saving resumed"));
    EXPECT_TRUE(std::filesystem::exists(seenBy(run, data.path()) / "store.dat"));

    // Full again at quit: the last attempt fails and the last line says so.
    ASSERT_TRUE(fill(filler));
    run.signal(SIGTERM);
    EXPECT_EQ(run.wait(), 1);
    ASSERT_FALSE(run.lines().empty());
    EXPECT_EQ(run.lines().back(), "not everything was saved: the disk is full");
}

TEST(FullDiskTest, AQuitWithEverythingWrittenSaysSo) {
    TempDir data;
    ProgramRunner run({"--headless", "--autoplay", "1", "--seed", "1", "--quiet", "--data-dir",
                       data.path().string()});
    EXPECT_EQ(run.wait(), 0);
    ASSERT_FALSE(run.lines().empty());
    EXPECT_EQ(run.lines().back(), "everything was saved");
}
