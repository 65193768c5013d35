/*
 * Checks how resource names are resolved to files and how whole files are written. The fixture
 * builds a small resource tree in a temporary folder, where each file's text names the place it
 * came from, so reading a name reveals which search path won. The write tests use their own
 * folders and compare the bytes left on disk.
 */
#include "engine/files.h"

#include <gtest/gtest.h>

#include "file_bytes.h"
#include "log_capture.h"
#include "temp_dir.h"

using test_support::LogCapture;
using test_support::TempDir;

namespace {

class FileSearch : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "hd");
        std::filesystem::create_directories(dir / "sd");
        test_support::writeBytes(dir / "hd/pic.png", "hd");
        test_support::writeBytes(dir / "sd/pic.png", "sd");
        test_support::writeBytes(dir / "sd/only_sd.png", "sd only");
        test_support::writeBytes(dir / "root.txt", "root");
        fu.setResourceRoot(dir.path());
    }
    TempDir dir;
    // A separate instance, so the search paths set here do not reach the shared engine::files().
    engine::FileUtils fu;
};

TEST_F(FileSearch, FirstSearchPathWinsAndRootComesLast) {
    fu.setSearchPaths({"hd", "sd"});
    EXPECT_EQ(fu.readText("pic.png"), "hd");
    EXPECT_EQ(fu.readText("only_sd.png"), "sd only");
    EXPECT_EQ(fu.readText("root.txt"), "root");
    // With `true` the path goes ahead of the existing ones, so "sd" now beats "hd" although it was
    // already listed after it.
    fu.addSearchPath("sd", true);
    EXPECT_EQ(fu.readText("pic.png"), "sd");
    EXPECT_EQ(fu.fullPathFor("missing.png"), "");
    EXPECT_FALSE(fu.readText("missing.png").has_value());
    // Absolute names bypass the search paths.
    EXPECT_EQ(fu.readText((dir / "hd/pic.png").string()), "hd");
    EXPECT_FALSE(fu.exists((dir / "nope").string()));
}

TEST_F(FileSearch, WritableDirIsCreated) {
    fu.setWritableDir(dir / "data/nested");
    EXPECT_TRUE(std::filesystem::is_directory(fu.writableDir()));
}

TEST(WriteFileAtomically, ReplacesWholeAndLeavesNoTemporary) {
    TempDir dir;
    const auto target = dir / "out.txt";
    ASSERT_TRUE(engine::writeFileAtomically(target, "first"));
    ASSERT_TRUE(engine::writeFileAtomically(target, "second, longer"));
    EXPECT_EQ(test_support::readBytes(target), "second, longer");
    // The exact listing also catches a temporary file left beside the target.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"out.txt"});
}

TEST(WriteFileAtomically, FailureIsReportedAndTheOldFileUntouched) {
    TempDir dir;
    // A regular file in the place of a parent folder makes the write fail whatever permissions the
    // user running the test has.
    test_support::writeBytes(dir / "blocker", "a file, not a folder");
    LogCapture log;
    EXPECT_FALSE(engine::writeFileAtomically(dir / "blocker/out.txt", "x"));
    EXPECT_TRUE(log.contains("cannot write data"));
    EXPECT_EQ(test_support::readBytes(dir / "blocker"), "a file, not a folder");
}

}  // namespace
